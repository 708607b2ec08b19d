/*
 * Builds the rows of the sample table. sampleTableRows filters the stored words and records each
 * one's marks. sampleTableLines turns those rows into column texts, with Target and Transcription
 * in IPA and whether a word has a clip taken from the audio clip cache. goToWord moves the form to
 * a chosen row only after the entry on show has been left through leaveShownEntry.
 */
#include "app/entry/sample_table.h"

#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "app/speech/draft_review.h"
#include "core/cp1252.h"
#include "phonetic/ipa_map.h"

namespace quenlith {

namespace {

bool contains(const std::u16string& text, const std::u16string& part) {
    return text.find(part) != std::u16string::npos;
}

// True for an empty text as well as one of spaces, so a code of " " counts as no code.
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
    // When encode1252 sets notInGlosses, glossMatches stays false below, so only the IPA fields
    // can match.
    const std::string glossSearch = toLower1252(encode1252(filter.search, &notInGlosses));
    for (int i = 0; i <= sample.lastIndex; ++i) {
        const WordEntry& entry = sample.entries[static_cast<std::size_t>(i)];
        SampleTableRow row;
        row.index = i;
        // Deleted words are still listed, carrying the deleted mark.
        row.deleted = isMarkedDeleted(entry.gloss);
        row.differs = entry.transcription != entry.target;
        if (filter.differsOnly && !row.differs) continue;
        if (filter.hasCode && blank(entry.code)) continue;
        if (filter.hasRemark && blank(entry.remark)) continue;
        const bool glossMatches =
            !notInGlosses && toLower1252(entry.gloss).find(glossSearch) != std::string::npos;
        // An empty search lets every word through. Otherwise the gloss is compared ignoring case,
        // while the IPA of Target or Transcription must contain the search exactly as typed.
        if (!filter.search.empty() && !glossMatches &&
            !contains(ipaFromCodes(entry.target), filter.search) &&
            !contains(ipaFromCodes(entry.transcription), filter.search))
            continue;
        // An empty hasClip function means no word is marked as having a clip.
        row.clip = hasClip && hasClip(i);
        row.segment = entry.segment.has_value();
        row.draft = isUnconfirmedDraft(entry);
        rows.push_back(row);
    }
    return rows;
}

namespace {

std::u16string marksOf(const SampleTableRow& row) {
    std::u16string marks;
    auto add = [&marks](const char16_t* mark) {
        if (!marks.empty()) marks += u", ";
        marks += mark;
    };
    // The marks are joined in this fixed order with ", ": deleted plus clip gives "deleted, clip",
    // and a row with no marks gives an empty cell.
    if (row.deleted) add(u"deleted");
    if (row.differs) add(u"differs");
    if (row.clip) add(u"clip");
    if (row.segment) add(u"segment");
    if (row.draft) add(u"draft");
    return marks;
}

} // namespace

std::vector<SampleTableLine> sampleTableLines(Quenlith& q, const SampleTableFilter& filter) {
    const SampleDocument& sample = q.sample;
    const auto rows = sampleTableRows(sample, filter, [&](int index) {
        const WordEntry& entry = sample.entries[static_cast<std::size_t>(index)];
        return q.audio.clips.hasClip(sample.samplePath, q.audio.recordingOpen, entry.gloss);
    });
    std::vector<SampleTableLine> lines;
    lines.reserve(rows.size());
    for (const SampleTableRow& row : rows) {
        const WordEntry& entry = sample.entries[static_cast<std::size_t>(row.index)];
        // Numbers count from 1; each ASCII digit widens one by one into a UTF-16 character.
        const std::string number = std::to_string(row.index + 1);
        lines.push_back({row.index,
                         {std::u16string(number.begin(), number.end()), decode1252(entry.gloss),
                          ipaFromCodes(entry.target), ipaFromCodes(entry.transcription),
                          decode1252(entry.code), decode1252(entry.remark), marksOf(row)}});
    }
    return lines;
}

void goToWord(Quenlith& q, int index) {
    // An index out of range, or the word already on show, does nothing. If the shown entry cannot
    // be left, the form stays where it is.
    if (index < 0 || index > q.sample.lastIndex || index == q.sample.currentIndex) return;
    if (!leaveShownEntry(q)) return;
    q.sample.currentIndex = index;
    selectGlossRow(q, index);
    refocusLastField(q, true);
}

} // namespace quenlith
