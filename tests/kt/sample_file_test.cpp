/*
 * Tests the sample file format and its bridge to a SampleDocument. readSampleFile splits the bytes
 * into header values and words, and loadSampleInto fills a document from them; sampleFileFrom
 * turns a document back into a file and writeSampleFile writes it, so a read-then-write of the
 * fixture must give the same bytes. Other tests pin down several rules: how header values and word
 * lines are split, how older notation is converted and judged Spanish, which broken files are
 * refused and at which line, and how the code line maps one character per saved word to names in a
 * CodeTable.
 */
#include "kt/sample_file.h"

#include "core/file_util.h"
#include "kt/lexicon.h"

#include <gtest/gtest.h>

#include <memory>

namespace quenlith {
namespace {

// A missing file gives an empty string; callers then fail on it, either by checking for empty or
// through the reader refusing it.
std::string fixture(const std::string& name) {
    return readWholeFile(std::string(QUENLITH_TEST_DATA) + "/" + name).value_or("");
}

// Eight header lines in this program's notation (or `marker`), then `words`.
std::string sampleBytes(const std::vector<std::string>& words,
                        const std::string& marker = "Quenlith",
                        const std::string& codeLine = std::string(401, ' ')) {
    std::string bytes = "1\r\n1\r\nDate of Sample: 1/1/2001\r\nWord List: none\r\n" + marker +
                        "\r\n" + codeLine + "\r\nir\r\n\r\n";
    for (const auto& word : words)
        bytes += word + "\r\n";
    return bytes;
}

const CodeTable kCodes = {{"P", "Problem"}, {"I", "Imitated"}};

TEST(SampleFile, WorkedExampleReadsAndWritesByteExact) {
    const std::string bytes = fixture("sample_worked_example.qen");
    ASSERT_FALSE(bytes.empty());
    const auto file = readSampleFile(bytes);
    ASSERT_TRUE(file.ok()) << file.error().message;

    auto sample = std::make_unique<SampleDocument>();
    loadSampleInto(*sample, file.value(), kCodes);
    // lastIndex is the index of the last word, so two words give 1.
    EXPECT_EQ(sample->lastIndex, 1);
    const WordEntry& cat = sample->entries[0];
    EXPECT_EQ(cat.gloss, "cat");
    EXPECT_EQ(cat.target, "kat");
    EXPECT_EQ(cat.transcription, "tat");
    // The name comes from the first character of the code line, looked up in kCodes.
    EXPECT_EQ(cat.code, "Problem");
    EXPECT_EQ(cat.remark, "said twice");
    const WordEntry& dog = sample->entries[1];
    EXPECT_EQ(dog.transcription, "dOg");
    EXPECT_EQ(dog.code, "");
    EXPECT_EQ(dog.remark, "");
    // loadSampleInto must leave each snapshot matching what it loaded. Otherwise opening a file
    // would already count as a change.
    sample->checkForChanges();
    EXPECT_EQ(sample->change, 0) << "every snapshot equals its entry";

    // The same sample, started new on that date and saved for the first time.
    auto fresh = std::make_unique<SampleDocument>();
    // The written bytes are compared whole with the fixture, so the date line has to be set.
    // sampleFileFrom supplies the flag lines and the code line itself.
    fresh->dateLine = "Date of Sample: 5/2/2002";
    fresh->lastIndex = 1;
    // Fields in order: gloss, target, transcription, code name, remark, and a last one left empty.
    // The name "Problem" is turned back into P for the code line.
    fresh->entries[0] = {"cat", "kat", "tat", "Problem", "said twice", ""};
    fresh->entries[1] = {"dog", "dog", "dOg", "", "", ""};
    EXPECT_EQ(writeSampleFile(sampleFileFrom(*fresh, kCodes)), bytes);
    EXPECT_EQ(writeSampleFile(sampleFileFrom(*sample, kCodes)), bytes) << "read, then written";
}

TEST(SampleFile, OlderNotationIsConvertedOnReading) {
    // The marker "KT" selects the older notation, so targets and transcriptions come back
    // converted rather than as stored.
    const auto file = readSampleFile(fixture("old_notation.qen"));
    ASSERT_TRUE(file.ok()) << file.error().message;
    EXPECT_EQ(file->formatMarker, "KT");
    EXPECT_EQ(file->wordListLine, "Word List: C:\\KT\\LIST1.WDL");
    EXPECT_EQ(file->headerLine8, "carried line");
    EXPECT_TRUE(file->looksSpanish) << "the target ni\xA4o holds the old-notation \xF1";
    ASSERT_EQ(file->words.size(), 3u);

    struct Expected {
        std::string gloss, target, transcription, remark, code;
    };
    const std::vector<Expected> expected = {
        {"ni\xF1o", "ni\xF8o", "nio", "", "Problem"},
        {"pie", "pA\x83I", "\xA4pA\x83I", "first try", ""},
        {"caf\xE9", "kafe\x90", "ka/", "", "Imitated"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file->words[i].gloss, expected[i].gloss);
        EXPECT_EQ(file->words[i].target, expected[i].target);
        EXPECT_EQ(file->words[i].transcription, expected[i].transcription);
        EXPECT_EQ(file->words[i].remark, expected[i].remark);
        // Word i's code is character i of the code line, looked up by abbreviation in kCodes.
        EXPECT_EQ(codeShownFor(kCodes, file->codeLine, i), expected[i].code);
    }
}

// Line 5 decides the notation; only targets count as evidence of Spanish, and each notation
// has its own set of Spanish sounds.
TEST(SampleFile, NotationAndSpanishEvidence) {
    struct Case {
        const char* what;
        std::string marker, line, target;
        bool spanish;
    };
    // Each line holds gloss, target, transcription and an empty remark, and each case reads that
    // one line under the given marker.
    const std::vector<Case> cases = {
        {"this program's notation is kept", "Quenlith", "x,paIt,ks/,", "paIt", false},
        {"B in a transcription only", "Quenlith", "vaca,baka,Baka,", "baka", false},
        {"B in a target is Spanish", "Quenlith", "vaca,Baka,baka,", "Baka", true},
        {"x in a gloss or transcription only", "Quenlith", "xa,sa,xa,", "sa", false},
        {"lower-case marker is the older notation", "quenlith", "pie,paIt,p,", "pA\x83It", false},
        {"older: voiceless sound before the slash", "KT", "box,ks/,k,", "ks\xA4", false},
        {"older: vowel before the slash", "KT", "a,a/,a,", "a/", false},
        {"older: slash first", "KT", "a,/a,a,",
         "\xA4"
         "a",
         false},
        {"older: 0x82 in a target", "KT", "e,\x82,e,", "e\x90", true},
        {"older: B is no evidence there", "KT", "b,Ba,ba,", "Ba", false},
        {"older: 0x81 in a target", "KT", "a,\x81,a,", "\x81", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = readSampleFile(sampleBytes({c.line}, c.marker));
        ASSERT_TRUE(file.ok()) << file.error().message;
        ASSERT_EQ(file->words.size(), 1u);
        // Under "Quenlith" the target comes back as written. Under any other marker, including the
        // lower-case one, it is converted, so the expected target can differ from the line's
        // second field.
        EXPECT_EQ(file->words[0].target, c.target);
        EXPECT_EQ(file->looksSpanish, c.spanish);
    }
}

TEST(SampleFile, ValuesAndWholeLines) {
    std::string bytes = " 1,9\r\n\"2,2\"\r\n  Date of Sample: 1/1/2001\r\nWord List: none\r\n"
                        "Quenlith\r\n P" +
                        std::string(399, ' ') + "\r\nir,extra\r\n a,b \r\n";
    // The first three fields are read like header values, so the quoted "ca,t" keeps its comma and
    // " tat" becomes "tat". Everything after the third comma is the remark.
    bytes += "\"ca,t\",kat, tat,  said, twice \r\n";
    const auto file = readSampleFile(bytes);
    ASSERT_TRUE(file.ok()) << file.error().message;
    EXPECT_EQ(file->flagLine1, "1") << "a value ends at its comma";
    EXPECT_EQ(file->flagLine2, "2,2") << "a quoted value keeps its comma";
    EXPECT_EQ(file->dateLine, "Date of Sample: 1/1/2001") << "leading blanks are dropped";
    EXPECT_EQ(file->codeLine, " P" + std::string(399, ' ')) << "the code line is taken whole";
    EXPECT_EQ(file->headerLine7, "ir");
    EXPECT_EQ(file->headerLine8, " a,b ") << "line 8 is taken whole";
    ASSERT_EQ(file->words.size(), 1u);
    EXPECT_EQ(file->words[0].gloss, "ca,t");
    EXPECT_EQ(file->words[0].transcription, "tat");
    EXPECT_EQ(file->words[0].remark, "  said, twice ") << "the rest of the line, whole";
}

TEST(SampleFile, HeaderValuesWithCommasReadBackWhole) {
    // A word list named "my,list.wdl": its sample must name it whole, or its lexicon is lost.
    SampleFile file;
    file.flagLine1 = "1";
    file.flagLine2 = "1,1";
    file.dateLine = "Date of Sample: 14 Dec, 2026";
    file.wordListLine = "Word List: MY,LIST";
    file.codeLine = std::string(kCodeLineLength, ' ');
    file.headerLine7 = "ir";
    file.words.push_back({"cat", "kat", "kat", ""});
    // The writer quotes a header value only when it holds a comma. The checks below show that the
    // quoted values come back unchanged.
    const std::string bytes = writeSampleFile(file);
    EXPECT_NE(bytes.find("\r\n\"Word List: MY,LIST\"\r\n"), std::string::npos) << bytes;
    const auto read = readSampleFile(bytes);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read->flagLine2, file.flagLine2);
    EXPECT_EQ(read->dateLine, file.dateLine);
    EXPECT_EQ(read->wordListLine, file.wordListLine);
    // The lexicon name is the part after "Word List: ", comma included.
    EXPECT_EQ(lexiconNameFor(read->wordListLine), "MY,LIST");
    // Values without a comma are written bare, as before.
    file.wordListLine = "Word List: SCREEN";
    EXPECT_NE(writeSampleFile(file).find("\r\nWord List: SCREEN\r\n"), std::string::npos);
}

TEST(SampleFile, HeaderOnlyFileHasNoWords) {
    auto file = readSampleFile(sampleBytes({}));
    ASSERT_TRUE(file.ok());
    auto sample = std::make_unique<SampleDocument>();
    sample->entries[3].gloss = "stale";
    sample->entries[3].snapshot = "stale";
    // Entry 3 was filled before the load and lies beyond the file's words. The load must still
    // clear it, snapshot too.
    loadSampleInto(*sample, file.value(), kCodes);
    // No words gives -1, one below the first index.
    EXPECT_EQ(sample->lastIndex, -1);
    EXPECT_TRUE(sample->entries[3].gloss.empty());
    EXPECT_TRUE(sample->entries[3].snapshot.empty())
        << "a stale snapshot could hide a word added later";

    // Blank lines after the last word and lone LF line ends are no words.
    file = readSampleFile(sampleBytes({"a,b,c,"}) + "\r\n  \r\n");
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->words.size(), 1u);
    file = readSampleFile("1\n1\nd\nw\nQuenlith\nP\nir\n\ncat,kat,tat,r\n");
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->words.size(), 1u);
}

TEST(SampleFile, BrokenFilesNameTheLine) {
    // 402 is one past the limit; the last check shows that 401 words are accepted.
    std::vector<std::string> tooMany(402, "a,b,c,");
    struct Case {
        const char* what;
        std::string bytes;
        int line;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"empty file", "", 1, "eight header lines"},
        {"seven lines", "1\r\n1\r\nd\r\nw\r\nQuenlith\r\nP\r\nir\r\n", 8, "eight header lines"},
        {"word line short of a comma", sampleBytes({"a,b,c,", "cat,kat"}), 10,
         "separated by commas"},
        {"empty line among the words", sampleBytes({"a,b,c,", "", "d,e,f,"}), 10, "empty line"},
        {"402 words", sampleBytes(tooMany), 410, "more than 401"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = readSampleFile(c.bytes);
        ASSERT_FALSE(file.ok());
        EXPECT_EQ(file.error().line, c.line);
        EXPECT_NE(file.error().message.find(c.says), std::string::npos) << file.error().message;
    }
    EXPECT_TRUE(readSampleFile(sampleBytes(std::vector<std::string>(401, "a,b,c,"))).ok());
}

TEST(SampleFile, CodeShownForWord) {
    // Two rows share the abbreviation I, and the later one wins, so index 1 shows "Imitated late".
    const CodeTable codes = {{"P", "Problem"}, {"I", "Imitated"}, {"I", "Imitated late"}};
    // A blank, or an index past the line's five characters (5 and 400), shows nothing. A character
    // with no row shows itself, as x at 3 and Q at 4.
    const std::string line = "PI xQ";
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, "Problem"}, {1, "Imitated late"}, {2, ""}, {3, "x"}, {4, "Q"}, {5, ""}, {400, ""},
    };
    for (const auto& [index, code] : cases)
        EXPECT_EQ(codeShownFor(codes, line, index), code) << index;
}

TEST(SampleFile, SaveLeavesOutIncompleteAndDeletedWords) {
    auto sample = std::make_unique<SampleDocument>();
    sample->lastIndex = 4;
    sample->entries[0] = {"cat", "kat", "tat", "Problem", "", ""};
    // "xyz" is not a known name, so its abbreviation is its first character, x.
    sample->entries[1] = {"dog", "dog", "dOg", "xyz", "", ""};
    sample->entries[2] = {"pig", "pIg", "", "Problem", "", ""};        // no transcription
    sample->entries[3] = {"hen\xD7", "hEn", "hEn", "Problem", "", ""}; // marked deleted
    sample->entries[4] = {"cow", "kaU", "taU", "Imitated", std::string(80, 'r'), ""};
    const SampleFile file = sampleFileFrom(*sample, kCodes);

    ASSERT_EQ(file.words.size(), 3u);
    EXPECT_EQ(file.words[2].gloss, "cow");
    // A saved remark is cut to 54 characters, so the 80 given come back as 54.
    EXPECT_EQ(file.words[2].remark, std::string(54, 'r'));
    EXPECT_EQ(file.codeLine, "PxI" + std::string(398, ' '))
        << "no character for the words left out, so later codes stay with their words";
    // The flag lines get one '1' per index 0 to lastIndex = 4, five in all, including the two
    // left-out words.
    EXPECT_EQ(file.flagLine1, "11111");
    EXPECT_EQ(file.flagLine2, "11111");
    for (int i : {0, 1, 4})
        EXPECT_FALSE(isLeftOut(sample->entries[static_cast<std::size_t>(i)]));
    for (int i : {2, 3})
        EXPECT_TRUE(isLeftOut(sample->entries[static_cast<std::size_t>(i)]));
}

TEST(SampleFile, SaveLengthensFlagLinesOnly) {
    struct Case {
        std::string flag1, flag2, expected1, expected2;
    };
    // A line shorter than lastIndex + 1 = 5 characters is padded with '1' and keeps its own
    // characters first, so "101" becomes "10111". A longer line is kept whole.
    const std::vector<Case> cases = {
        {"101", "010", "10111", "01011"},
        {"101010101", "101010101", "101010101", "101010101"},
    };
    for (const Case& c : cases) {
        auto sample = std::make_unique<SampleDocument>();
        sample->lastIndex = 4;
        sample->flagLine1 = c.flag1;
        sample->flagLine2 = c.flag2;
        const SampleFile file = sampleFileFrom(*sample, kCodes);
        EXPECT_EQ(file.flagLine1, c.expected1);
        EXPECT_EQ(file.flagLine2, c.expected2);
    }
}

TEST(SampleFile, CodeLineAbbreviations) {
    // Both P and Q are named "Problem", LG has two characters, and one row has an empty
    // abbreviation.
    const CodeTable codes = {{"P", "Problem"}, {"Q", "Problem"}, {"LG", "Long"}, {"", "Blank"}};
    const std::vector<std::pair<std::string, char>> cases = {
        {"Problem", 'P'}, // the first row of that name
        {"problem", 'p'}, // names compare exactly; an unknown code keeps its first character
        {"", ' '},        {"Long", 'L'}, // one character per word, or the later codes would shift
        {"Blank", ' '},
    };
    // The first row with the exact name wins. A two-character abbreviation gives its first
    // character, and an empty one gives a blank.
    for (const auto& [code, abbreviation] : cases)
        EXPECT_EQ(codeAbbreviationFor(codes, code), abbreviation) << code;
}

} // namespace
} // namespace quenlith
