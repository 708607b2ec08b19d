/*
 * Reads and writes sample files and moves their contents between SampleFile, which mirrors the
 * file, and SampleDocument, the editable entry table. Saving goes through sampleFileFrom and then
 * writeSampleFile, and unstorableInSampleFile and readBackDifference check that the bytes would
 * give back what was meant. Opening goes through readSampleFile and then loadSampleInto. Codes
 * travel as one character per written word in the code line, and a CodeTable turns them into the
 * names the window shows and back. Files in the older notation are converted as they are read, so
 * the rest of the program sees only the current notation.
 */
#include "kt/sample_file.h"

#include "core/text_io.h"
#include "kt/field_text.h"
#include "kt/line_values.h"
#include "phonetic/notation.h"

#include <algorithm>

namespace quenlith {

namespace {

// Sounds only Spanish transcriptions use, in this program's notation and in the older one
// (tested before conversion).
constexpr std::string_view kSpanishCodes = "B\xF8\xC4\xB8\xDC{\xDBx";
constexpr std::string_view kOldSpanishCodes = "\x81\xA4\xE1\xA0\x82\xA1\xA2\xA3x";

bool holdsAny(std::string_view text, std::string_view set) {
    return text.find_first_of(set) != std::string_view::npos;
}

// The first comma-separated value of a header line, or empty when the line holds none.
std::string firstValue(std::string_view line) {
    return LineValues(line).next().value_or(std::string());
}

ParseError errorAt(int line, std::string message) {
    return ParseError{line, std::move(message)};
}

} // namespace

Parsed<SampleFile> readSampleFile(std::string_view bytes) {
    FieldReader reader(bytes);
    std::string header[8];
    // All eight header lines must be there. A shorter file fails at the line where it ends, saying
    // how many lines were read.
    for (int i = 0; i < 8; ++i) {
        const int lineNumber = reader.line();
        auto line = reader.readLine();
        if (!line)
            return errorAt(lineNumber, "the file ends after " + std::to_string(i) +
                                           " lines; a sample starts with eight header lines");
        header[i] = std::move(*line);
    }

    SampleFile file;
    // The code line and line 8 are taken whole; the others are single values.
    file.flagLine1 = firstValue(header[0]);
    file.flagLine2 = firstValue(header[1]);
    file.dateLine = firstValue(header[2]);
    file.wordListLine = firstValue(header[3]);
    file.formatMarker = firstValue(header[4]);
    file.codeLine = header[5];
    file.headerLine7 = firstValue(header[6]);
    file.headerLine8 = header[7];
    const bool oldNotation = file.formatMarker != kFormatMarker;

    // Blank lines after the last word are no words.
    while (!reader.onlyBlankLinesLeft()) {
        const int lineNumber = reader.line();
        const std::string line = reader.readLine().value_or(std::string());
        // The check comes before the line is used, so 401 word lines are accepted and the 402nd
        // fails.
        if (file.words.size() == static_cast<std::size_t>(kMaxEntries))
            return errorAt(lineNumber, "the sample has more than 401 words, the most it can hold");
        // This is reached only for lines before the last non-blank one, so a blank or
        // whitespace-only line between words is an error, not a skipped line.
        if (line.find_first_not_of(" \t") == std::string::npos)
            return errorAt(lineNumber, "an empty line stands among the words");

        LineValues values(line);
        auto gloss = values.next();
        auto target = values.next();
        auto transcription = values.next();
        if (!gloss || !target || !transcription)
            return errorAt(lineNumber, "a word line needs a gloss, a target, a transcription "
                                       "and a remark, separated by commas");
        SampleWord word;
        // The remark is everything after the third value, commas included, and may be empty.
        word.remark = std::string(values.rest());
        if (oldNotation) {
            // The Spanish test looks at the target as stored, before conversion, which is why the
            // older code set is used here. Once true, it stays true for the rest of the file.
            file.looksSpanish = file.looksSpanish || holdsAny(*target, kOldSpanishCodes);
            word.gloss = convertDosGloss(*gloss);
            word.target = convertOldSampleTarget(*target);
            word.transcription = convertOldSampleTarget(*transcription);
        } else {
            file.looksSpanish = file.looksSpanish || holdsAny(*target, kSpanishCodes);
            word.gloss = std::move(*gloss);
            word.target = std::move(*target);
            word.transcription = std::move(*transcription);
        }
        file.words.push_back(std::move(word));
    }
    return file;
}

std::string writeSampleFile(const SampleFile& file) {
    std::string out;
    appendLine(out, textItem(file.flagLine1));
    appendLine(out, textItem(file.flagLine2));
    // A word-list name may hold a comma ("my,list"); quoted, it reads back whole.
    appendLine(out, textItem(file.dateLine));
    appendLine(out, textItem(file.wordListLine));
    appendLine(out, kFormatMarker);
    appendLine(out, file.codeLine);
    appendLine(out, textItem(file.headerLine7));
    appendLine(out, file.headerLine8);
    // Word fields are joined with bare commas. readBackDifference finds any field that would not
    // come back whole.
    for (const SampleWord& word : file.words)
        appendLine(out,
                   word.gloss + "," + word.target + "," + word.transcription + "," + word.remark);
    return out;
}

namespace {

struct WordField {
    EntryField field;
    std::string SampleWord::*member;
};
constexpr WordField kWordFields[] = {
    {EntryField::Gloss, &SampleWord::gloss},
    {EntryField::Target, &SampleWord::target},
    {EntryField::Transcription, &SampleWord::transcription},
    {EntryField::Remark, &SampleWord::remark},
};

struct HeaderField {
    int line;
    std::string SampleFile::*member;
    bool wholeLine;
};
constexpr HeaderField kHeaderFields[] = {
    {1, &SampleFile::flagLine1, false},  {2, &SampleFile::flagLine2, false},
    {3, &SampleFile::dateLine, false},   {4, &SampleFile::wordListLine, false},
    {6, &SampleFile::codeLine, true},    {7, &SampleFile::headerLine7, false},
    {8, &SampleFile::headerLine8, true},
};

std::string headerName(int line) {
    return "header line " + std::to_string(line);
}

} // namespace

// Headers are checked first, then the word count, then each word's fields in order; the first
// problem found is returned. A count problem reports word kMaxEntries, the first one that does not
// fit.
std::optional<SampleFileProblem> unstorableInSampleFile(const SampleFile& file) {
    for (const HeaderField& h : kHeaderFields)
        if (auto found = unstorableInHeader(file.*h.member, h.wholeLine))
            return SampleFileProblem{-1, headerName(h.line), "it holds " + found->what};
    if (file.words.size() > static_cast<std::size_t>(kMaxEntries))
        return SampleFileProblem{kMaxEntries, "", "a sample holds at most 401 words"};
    for (std::size_t i = 0; i < file.words.size(); ++i)
        for (const WordField& w : kWordFields)
            if (auto found = unstorableCharacter(w.field, file.words[i].*w.member))
                return SampleFileProblem{static_cast<int>(i), fieldName(w.field),
                                         "it holds " + found->what};
    return std::nullopt;
}

std::optional<SampleFileProblem> readBackDifference(const SampleFile& meant,
                                                    std::string_view bytes) {
    // The bytes are parsed exactly as opening would parse them, so any change the reader makes
    // shows up here rather than on the next open.
    const auto back = readSampleFile(bytes);
    if (!back)
        return SampleFileProblem{-1, "line " + std::to_string(back.error().line),
                                 "the file would not open again: " + back.error().message};
    for (const HeaderField& h : kHeaderFields)
        if (meant.*h.member != back.value().*h.member)
            return SampleFileProblem{-1, headerName(h.line), "it reads back differently"};
    const auto& words = back->words;
    // Missing and extra words are told apart. A missing word reports the first index the read-back
    // lacks, and extra words report the first index past the meant ones.
    for (std::size_t i = 0; i < meant.words.size(); ++i) {
        if (i >= words.size())
            return SampleFileProblem{static_cast<int>(i), "", "the word does not read back"};
        for (const WordField& w : kWordFields)
            if (meant.words[i].*w.member != words[i].*w.member)
                return SampleFileProblem{static_cast<int>(i), fieldName(w.field),
                                         "it reads back differently"};
    }
    if (words.size() > meant.words.size())
        return SampleFileProblem{static_cast<int>(meant.words.size()), "",
                                 "the file reads back with more words than were written"};
    return std::nullopt;
}

std::string codeShownFor(const CodeTable& codes, std::string_view codeLine, std::size_t index) {
    // Words past the end of the code line have no code. A blank means no code. Any other character
    // shows as itself unless a row's abbreviation matches it, and since the loop never stops
    // early, the last matching row wins.
    if (index >= codeLine.size()) return {};
    const std::string c(1, codeLine[index]);
    std::string code = c == " " ? std::string() : c;
    for (const CodeRow& row : codes)
        if (row.abbreviation == c) code = row.displayName;
    return code;
}

char codeAbbreviationFor(const CodeTable& codes, const std::string& code) {
    for (const CodeRow& row : codes) {
        // The file keeps one character per word: a longer abbreviation would push the codes
        // of every later word onto the wrong word.
        if (row.displayName == code) return row.abbreviation.empty() ? ' ' : row.abbreviation[0];
    }
    // A code with no row keeps only its first character, and an empty code becomes a blank, so
    // each word always takes exactly one character.
    return code.empty() ? ' ' : code[0];
}

bool isLeftOut(const WordEntry& entry) {
    return isMarkedDeleted(entry.gloss) || entry.gloss.empty() || entry.target.empty() ||
           entry.transcription.empty();
}

SampleFile sampleFileFrom(const SampleDocument& sample, const CodeTable& codes) {
    SampleFile file;
    file.flagLine1 = sample.flagLine1;
    file.flagLine2 = sample.flagLine2;
    // The flag lines are measured against every slot up to lastIndex, left-out ones included: with
    // lastIndex 4 and flagLine1 "11", flagLine1 becomes "11111". flagLine2 is lengthened only when
    // flagLine1 needed it.
    const std::size_t words = static_cast<std::size_t>(sample.lastIndex + 1);
    if (file.flagLine1.size() < words) {
        file.flagLine1.resize(words, '1');
        if (file.flagLine2.size() < words) file.flagLine2.resize(words, '1');
    }
    file.dateLine = sample.dateLine;
    file.wordListLine = sample.wordListLine;
    file.formatMarker = std::string(kFormatMarker);
    file.headerLine7 = sample.headerLine7;
    file.headerLine8 = sample.headerLine8;
    for (int i = 0; i <= sample.lastIndex && i < kMaxEntries; ++i) {
        const WordEntry& entry = sample.entries[static_cast<std::size_t>(i)];
        // A left-out entry adds neither a word nor a code character, which keeps code-line
        // positions aligned with the words written.
        if (isLeftOut(entry)) continue;
        file.codeLine += codeAbbreviationFor(codes, entry.code);
        file.words.push_back(
            {entry.gloss, entry.target, entry.transcription, entry.remark.substr(0, kRemarkLimit)});
    }
    // Pads the code line with blanks to its fixed length. With at most 401 words written, it never
    // has to cut.
    file.codeLine.resize(kCodeLineLength, ' ');
    return file;
}

void loadSampleInto(SampleDocument& sample, const SampleFile& file, const CodeTable& codes) {
    // Every slot is emptied, snapshot and segment included, so nothing of a previous sample
    // survives past the new last word.
    for (WordEntry& entry : sample.entries) {
        entry.clearFields();
        entry.snapshot.clear();
    }
    sample.flagLine1 = file.flagLine1;
    sample.flagLine2 = file.flagLine2;
    sample.dateLine = file.dateLine;
    sample.wordListLine = file.wordListLine;
    sample.formatMarker = file.formatMarker;
    sample.codeLine = file.codeLine;
    sample.headerLine7 = file.headerLine7;
    sample.headerLine8 = file.headerLine8;

    const std::size_t count = std::min(file.words.size(), static_cast<std::size_t>(kMaxEntries));
    for (std::size_t i = 0; i < count; ++i) {
        const SampleWord& word = file.words[i];
        WordEntry& entry = sample.entries[i];
        entry.gloss = word.gloss;
        entry.target = word.target;
        entry.transcription = word.transcription;
        entry.code = codeShownFor(codes, file.codeLine, i);
        entry.remark = word.remark;
        // The snapshot is taken from the loaded fields, so checkForChanges reports no change right
        // after loading.
        entry.snapshot = entry.joined();
    }
    // A file without words leaves lastIndex at -1, so count() gives 0.
    sample.lastIndex = static_cast<int>(count) - 1;
}

} // namespace quenlith
