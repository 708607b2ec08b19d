/*
 * Turns a sample into a TextGrid, an ELAN document or a CHAT transcript. `interchangeWords` first
 * picks the words: it skips deleted and empty ones, converts their texts to UTF-8 and IPA, and
 * drops segments that overlap an earlier one or have no length. `exportInterchange` then hands the
 * words to `chatExport`, or, for the two aligned formats, refuses when no word has a segment and
 * otherwise writes the document. Words left out or changed get a note for the user. A refusal
 * leaves `bytes` empty.
 */
#include "kt/interchange.h"

#include "core/cp1252.h"
#include "core/text_types.h"
#include "kt/chat.h"
#include "kt/eaf.h"
#include "kt/sample_export.h"
#include "kt/textgrid.h"

#include <algorithm>
#include <filesystem>

namespace quenlith {

namespace {

const char* formatName(InterchangeFormat format) {
    switch (format) {
    case InterchangeFormat::TextGrid:
        return "a TextGrid";
    case InterchangeFormat::Eaf:
        return "an ELAN document";
    case InterchangeFormat::Chat:
        return "a CHAT transcript";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

// A gloss in a message: control characters (a line break, an escape sequence) show as '?'.
std::string named(int number, std::string gloss) {
    for (char& c : gloss)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return "word " + std::to_string(number) + " (" + gloss + ")";
}

// The @ID's corpus: the sample's file name, without what would end the field or the line.
std::string corpusName(const std::string& samplePath) {
    // The stem drops the folders and the last extension. For example, "child 3.smp" becomes
    // "child_3".
    std::string name = Path::fromFilesystem(Path(samplePath).toFilesystem().stem()).bytes();
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x80 and above are kept so that non-ASCII letters in UTF-8 names stay; every other
        // byte outside letters, digits, '-' and '_' becomes '_'.
        const bool kept = byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!kept) c = '_';
    }
    return name.empty() ? "sample" : name;
}

// Notes on the words a TextGrid or an ELAN document leaves out, in the order of the sample.
void noteAlignedLeftOut(const SampleDocument& sample, const InterchangeWords& all,
                        InterchangeFormat format, std::vector<std::string>* notes) {
    // Indices are bounded by both `lastIndex` and `kLastSlot`, and words are numbered i + 1, as in
    // `interchangeWords`.
    for (int i = 0; i <= std::min(sample.lastIndex, kLastSlot); ++i) {
        const WordEntry& word = sample.entries[static_cast<std::size_t>(i)];
        const bool listed = std::find(all.segmentsLeftOut.begin(), all.segmentsLeftOut.end(),
                                      i + 1) != all.segmentsLeftOut.end();
        // A live word with a Gloss but no segment gets the first note. Words in `segmentsLeftOut`
        // (deleted with a segment, overlapping, or of no length) get the second.
        if (!word.segment && !isMarkedDeleted(word.gloss) && !word.gloss.empty())
            notes->push_back(named(i + 1, utf8From1252(word.gloss)) +
                             " has no segment; it is left out");
        else if (listed)
            notes->push_back(named(i + 1, utf8From1252(word.gloss)) +
                             " is deleted or its segment overlaps an earlier word's; it is left "
                             "out");
    }
    // Only words that keep a segment are counted, since only they appear in the aligned document.
    int remarks = 0;
    for (const InterchangeWord& word : all.words)
        if (word.segment && !word.remark.empty()) ++remarks;
    if (remarks > 0)
        notes->push_back(std::string(formatName(format)) +
                         " has no place for Remarks: " + std::to_string(remarks) +
                         (remarks == 1 ? " remark is" : " remarks are") + " not in it");
}

InterchangeExport chatExport(const SampleDocument& sample, const InterchangeWords& all,
                             const InterchangeRequest& request) {
    InterchangeExport result;
    std::vector<InterchangeWord> words;
    std::vector<std::string> reserved;
    for (const InterchangeWord& word : all.words) {
        // True for an empty Gloss as well as an all-blank one.
        if (word.gloss.find_first_not_of(' ') == std::string::npos) {
            result.notes.push_back("word " + std::to_string(word.number) +
                                   " has no Gloss; it is left out");
            continue;
        }
        if (const auto mark = chatReservedIn(word.gloss)) {
            const auto first = static_cast<unsigned char>((*mark)[0]);
            // A single control byte is named in general terms rather than quoted, so the note
            // holds no raw control character.
            const bool control = mark->size() == 1 && (first < 0x20 || first == 0x7F);
            reserved.push_back(named(word.number, word.gloss) + " holds " +
                               (control ? std::string("a control character") : "'" + *mark + "'"));
            continue;
        }
        words.push_back(word);
    }
    // Any reserved mark refuses the whole export, and the notes are replaced by the reserved list,
    // so the earlier no-Gloss notes are dropped.
    if (!reserved.empty()) {
        result.notes = std::move(reserved);
        result.refusal = "a Gloss that holds a character CHAT reads as its own notation cannot "
                         "stand on a CHAT line; change the Glosses named and export again";
        return result;
    }
    if (words.empty()) {
        result.refusal = "no word has a Gloss, so there is nothing to put in a CHAT transcript";
        return result;
    }
    ChatHeader header;
    header.language = request.spanish ? "spa" : "eng";
    header.corpus = corpusName(sample.samplePath);
    // When `chatMediaName` gives nothing, the transcript is still written, only without the @Media
    // line.
    if (!sample.recordingPath.empty()) {
        if (const auto media = chatMediaName(sample.recordingPath))
            header.media = *media;
        else
            result.notes.push_back(
                "the recording's name " +
                Path::fromFilesystem(Path(sample.recordingPath).toFilesystem().filename()).bytes() +
                " holds a blank, a comma or a control character, which CHAT's "
                "@Media line cannot take; the transcript has no @Media line and "
                "no times");
    }
    // Numbers whose word is not in the transcript get no note here; deleted words are never in
    // `words`.
    for (int number : all.segmentsLeftOut) {
        const auto it = std::find_if(words.begin(), words.end(),
                                     [&](const InterchangeWord& w) { return w.number == number; });
        if (it != words.end())
            result.notes.push_back(
                named(number, it->gloss) +
                ": its segment overlaps an earlier word's; its line has no time");
    }
    result.bytes = writeChat(words, header);
    return result;
}

} // namespace

InterchangeWords interchangeWords(const SampleDocument& sample) {
    InterchangeWords out;
    // `lastEnd` is the end of the last kept segment. Starting at 0, it also drops any segment that
    // begins below 0.
    long long lastEnd = 0;
    for (int i = 0; i <= std::min(sample.lastIndex, kLastSlot); ++i) {
        const WordEntry& word = sample.entries[static_cast<std::size_t>(i)];
        if (isMarkedDeleted(word.gloss)) {
            // A deleted word is listed only when it has a segment; either way it is skipped.
            if (word.segment) out.segmentsLeftOut.push_back(i + 1);
            continue;
        }
        // A word with no text but with a segment is kept, with empty texts.
        if (word.joined().empty() && !word.segment) continue;
        InterchangeWord entry;
        entry.number = i + 1;
        entry.gloss = utf8From1252(word.gloss);
        entry.target = phoneticText(word.target, PhoneticStyle::Ipa);
        entry.transcription = phoneticText(word.transcription, PhoneticStyle::Ipa);
        entry.code = utf8From1252(word.code);
        entry.remark = utf8From1252(word.remark);
        if (word.segment) {
            // For example, after a kept 1000–2000, a 1500–2500 segment starts before 2000 and is
            // left out, and `lastEnd` stays 2000. A following 2000–3000 is kept, since touching is
            // allowed. A segment of zero or negative length is always left out.
            if (word.segment->startMs < lastEnd || word.segment->endMs <= word.segment->startMs) {
                out.segmentsLeftOut.push_back(i + 1);
            } else {
                entry.segment = word.segment;
                lastEnd = word.segment->endMs;
            }
        }
        out.words.push_back(std::move(entry));
    }
    return out;
}

InterchangeExport exportInterchange(const SampleDocument& sample,
                                    const InterchangeRequest& request) {
    const InterchangeWords all = interchangeWords(sample);
    // CHAT is sent off before the segment check because its lines need no times.
    if (request.format == InterchangeFormat::Chat) return chatExport(sample, all, request);

    InterchangeExport result;
    const bool anySegment = std::any_of(all.words.begin(), all.words.end(),
                                        [](const InterchangeWord& w) { return w.segment; });
    if (!anySegment) {
        result.refusal = std::string("no word has a segment of the recording, so there is "
                                     "nothing to put in ") +
                         formatName(request.format);
        return result;
    }
    noteAlignedLeftOut(sample, all, request.format, &result.notes);
    if (request.format == InterchangeFormat::TextGrid) {
        // The TextGrid is built from the sample itself, with `lengthMs`, not from `all.words`.
        result.bytes = writeTextGrid(textGridFromSample(sample, request.lengthMs, nullptr));
        return result;
    }
    std::optional<EafMedia> media;
    if (!sample.recordingPath.empty()) {
        // The recording is located from the folder of `documentPath`, or of the sample when that
        // is empty. When both paths are empty, an empty folder is passed.
        const std::string beside =
            !request.documentPath.empty() ? request.documentPath : sample.samplePath;
        media = eafMediaFor(
            sample.recordingPath,
            beside.empty()
                ? std::string()
                : Path::fromFilesystem(Path(beside).toFilesystem().parent_path()).bytes());
    }
    // `writeEaf` may add its own notes after the left-out ones.
    result.bytes = writeEaf(all.words, media, request.dateTime, &result.notes);
    return result;
}

} // namespace quenlith
