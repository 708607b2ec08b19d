/*
 * Parses a word-list file into records converted to the program's notation, guessing the list's
 * language from marker bytes, and rebuilds a sample from such a list. readWordList reads and
 * checks each line through FieldReader and LineValues. buildSampleFromWordList then overwrites a
 * SampleDocument's entries and header lines so that the new sample counts as unchanged.
 */
#include "kt/word_list.h"

#include "core/cp1252.h"
#include "core/text_io.h"
#include "kt/field_text.h"
#include "kt/line_values.h"
#include "phonetic/notation.h"

#include <algorithm>

namespace quenlith {

namespace {

// A target may use these sounds only when it is Spanish (ü ñ ß á é í ó ú x) ...
constexpr std::string_view kSpanishMarkers = "\xFC\xF1\xDF\xE1\xE9\xED\xF3\xFAx";
// ... and these only when it is English; glosses count only for English.
constexpr std::string_view kEnglishMarkers = "@}iI\xE4U\xF4ghvz3?\xE6_n+Z";

bool isIn(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

} // namespace

Parsed<WordList> readWordList(std::string_view bytes) {
    FieldReader reader(bytes);
    WordList list;
    while (!reader.atEnd()) {
        const int lineNumber = reader.line();
        // A line that cannot be read becomes empty, so the blank check below skips it.
        const std::string line = reader.readLine().value_or(std::string());
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // The limit is checked before a record is added, so the list may hold exactly kMaxEntries
        // records and the next non-blank line fails.
        if (list.records.size() == static_cast<std::size_t>(kMaxEntries))
            return ParseError{lineNumber, "the list has more than 401 words, the most a "
                                          "sample can hold"};
        LineValues values(line);
        const auto gloss = values.next();
        const auto target = values.next();
        if (!gloss || !target)
            return ParseError{lineNumber, "the word has no target: a record needs a gloss, a "
                                          "comma and a target"};

        // The sample would take such a word for one deleted by the user and leave it out.
        const std::string shownGloss = convertDosGloss(*gloss);
        if (isMarkedDeleted(shownGloss))
            return ParseError{lineNumber, "the gloss ends with \xD7, the mark of a deleted word"};

        // The language is judged on the raw bytes, before conversion. Each marker overwrites it,
        // so the last marker in the file wins. Within one target byte, the English check runs
        // second, so a byte in both sets counts as English.
        for (char c : *gloss)
            if (isIn(c, kEnglishMarkers)) list.language = ListLanguage::English;
        for (char c : *target) {
            if (isIn(c, kSpanishMarkers)) list.language = ListLanguage::Spanish;
            if (isIn(c, kEnglishMarkers)) list.language = ListLanguage::English;
        }
        WordListRecord record{shownGloss, convertWordListTarget(*target)};
        // A sample file could not keep such a word: it would come back shifted or cut.
        for (const auto& [field, text] : {std::pair{EntryField::Gloss, &record.gloss},
                                          std::pair{EntryField::Target, &record.target}})
            if (const auto found = unstorableCharacter(field, *text))
                return ParseError{
                    lineNumber, std::string("the ") +
                                    (field == EntryField::Gloss ? "gloss" : "target") + " holds " +
                                    found->what + ", which a sample file cannot keep"};
        list.records.push_back(std::move(record));
    }
    // An empty or all-blank file fails at the reader's final line.
    if (list.records.empty()) return ParseError{reader.line(), "the file holds no word"};
    return list;
}

std::string wordListNameFor(std::string_view fileName) {
    // A name shorter than four characters gives an empty name; "ab.wdl" gives "AB".
    const std::string_view stem =
        fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string_view();
    return toUpper1252(stem);
}

bool isWordListName(std::string_view fileName) {
    // Only the last three characters are compared, so no dot is required: "listwdl" also counts.
    return fileName.size() >= 3 && toUpper1252(fileName.substr(fileName.size() - 3)) == "WDL";
}

void buildSampleFromWordList(SampleDocument& sample, const WordList& list, const std::string& name,
                             const std::string& date) {
    // Every entry is cleared, not only the first count, so words beyond the list's length are left
    // empty.
    for (WordEntry& entry : sample.entries) {
        entry.clearFields();
        entry.snapshot.clear();
    }
    const std::size_t count = std::min(list.records.size(), static_cast<std::size_t>(kMaxEntries));
    for (std::size_t i = 0; i < count; ++i) {
        WordEntry& entry = sample.entries[i];
        entry.gloss = list.records[i].gloss;
        entry.target = list.records[i].target;
        entry.transcription = list.records[i].target;
        // Setting the snapshot to the joined fields is what makes the entry count as unchanged.
        entry.snapshot = entry.joined();
    }
    // An empty list gives -1.
    sample.lastIndex = static_cast<int>(count) - 1;
    sample.currentIndex = 0;
    // There is one flag character per word.
    sample.flagLine1 = std::string(count, '1');
    sample.flagLine2 = sample.flagLine1;
    sample.dateLine = "Date of Sample: " + date;
    sample.wordListLine = "Word List: " + name;
    sample.codeLine = std::string(kMaxEntries, ' ');
    sample.headerLine7 = "ir";
    sample.headerLine8.clear();
    // An empty path leaves the sample untitled.
    sample.samplePath.clear();
}

} // namespace quenlith
