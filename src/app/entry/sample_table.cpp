#include "app/entry/sample_table.h"

#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "app/speech/draft_review.h"
#include "core/cp1252.h"
#include "phonetic/ipa_map.h"

#include <QFileInfo>
#include <QString>

namespace quenlith {

namespace {

bool contains(const std::u16string& text, const std::u16string& part) {
    return text.find(part) != std::u16string::npos;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

} // namespace

std::vector<SampleTableRow> sampleTableRows(const SampleDocument& sample,
                                            const SampleTableFilter& filter,
                                            const std::function<bool(int)>& hasClip) {
    std::vector<SampleTableRow> rows;
    // A search with characters no gloss can hold (IPA) looks only at the phonetic fields.
    bool notInGlosses = false;
    const std::string glossSearch = toLower1252(encode1252(filter.search, &notInGlosses));
    for (int i = 0; i <= sample.lastIndex; ++i) {
        const WordEntry& entry = sample.entries[static_cast<std::size_t>(i)];
        SampleTableRow row;
        row.index = i;
        row.deleted = isMarkedDeleted(entry.gloss);
        row.differs = entry.transcription != entry.target;
        if (filter.differsOnly && !row.differs) continue;
        if (filter.hasCode && blank(entry.code)) continue;
        if (filter.hasRemark && blank(entry.remark)) continue;
        const bool glossMatches =
            !notInGlosses && toLower1252(entry.gloss).find(glossSearch) != std::string::npos;
        if (!filter.search.empty() && !glossMatches &&
            !contains(ipaFromCodes(entry.target), filter.search) &&
            !contains(ipaFromCodes(entry.transcription), filter.search))
            continue;
        row.clip = hasClip && hasClip(i);
        row.segment = entry.segment.has_value();
        row.draft = isUnconfirmedDraft(entry);
        rows.push_back(row);
    }
    return rows;
}

bool wordHasClip(const std::string& samplePath, const std::string& gloss) {
    const std::string path = clipPath(samplePath, gloss);
    if (path.empty()) return false;
    const QFileInfo clip(QString::fromUtf8(path));
    return clip.isFile() && clip.isReadable();
}

void goToWord(Quenlith& q, int index) {
    if (index < 0 || index > q.sample.lastIndex || index == q.sample.currentIndex) return;
    if (!leaveShownEntry(q)) return;
    q.sample.currentIndex = index;
    selectGlossRow(q, index);
    refocusLastField(q, true);
}

} // namespace quenlith
