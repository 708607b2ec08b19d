/*
 * Checks readWordList on .wdl text of one gloss,target record per line. The tests cover its guess
 * of the list's language from the target markers, its conversion of typed targets to stored codes,
 * and its refusals with a line and a message. They also check buildSampleFromWordList filling a
 * sample from a list, isWordListName's test of a file name, and wordListNameFor deriving a list's
 * name from a file name.
 */
#include "kt/word_list.h"

#include "core/file_util.h"

#include <gtest/gtest.h>

#include <memory>

namespace quenlith {
namespace {

TEST(WordList, WorkedExample) {
    const auto bytes =
        readWholeFile(std::string(QUENLITH_TEST_DATA) + "/word_list_worked_example.wdl");
    ASSERT_TRUE(bytes);
    const auto list = readWordList(*bytes);
    ASSERT_TRUE(list.ok()) << list.error().message;
    const std::vector<WordListRecord> expected = {
        {"ni\xF1o", "ni\xF8o"},
        {"bird", "b\xCE\xD5"
                 "d"},
        {"ajo", "axo"},
    };
    ASSERT_EQ(list->records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list->records[i].gloss, expected[i].gloss) << i;
        EXPECT_EQ(list->records[i].target, expected[i].target) << i;
    }
    EXPECT_EQ(list->language, ListLanguage::Spanish) << "the last marker is the x of axo";

    // Entry 5 is filled before building to show that building from a list clears entries past the
    // list's three.
    auto sample = std::make_unique<SampleDocument>();
    sample->entries[5].gloss = "left from before";
    // Building sets lastIndex to the last record (2 for three records), fills the header lines
    // from the list name and the date passed in, and copies each target into its transcription.
    buildSampleFromWordList(*sample, list.value(), "LIST1", "5/2/2002");
    EXPECT_EQ(sample->lastIndex, 2);
    EXPECT_EQ(sample->flagLine1, "111");
    EXPECT_EQ(sample->flagLine2, "111");
    EXPECT_EQ(sample->wordListLine, "Word List: LIST1");
    EXPECT_EQ(sample->dateLine, "Date of Sample: 5/2/2002");
    // codeLine is 401 blanks, the same count as the reader's record limit checked below.
    EXPECT_EQ(sample->codeLine, std::string(401, ' '));
    EXPECT_EQ(sample->headerLine7, "ir");
    EXPECT_EQ(sample->entries[1].transcription, sample->entries[1].target);
    EXPECT_TRUE(sample->entries[5].gloss.empty());
    sample->checkForChanges();
    EXPECT_EQ(sample->change, 0) << "a new sample from a list counts as unchanged";
}

// Only the last marker met decides; a gloss never makes a list Spanish.
TEST(WordList, LanguageGuess) {
    struct Case {
        const char* what;
        std::string bytes;
        ListLanguage language;
    };
    const std::vector<Case> cases = {
        {"no marker at all", "mo,mo\r\n", ListLanguage::English},
        {"English gloss marker, Spanish target marker last", "gato,kat\xE1\r\n",
         ListLanguage::Spanish},
        {"Spanish target marker followed by an English one", "x,xi\r\n", ListLanguage::English},
        {"Spanish glosses, targets without a Spanish marker", "ni\xA4o,no\r\nca\x82,ke\r\n",
         ListLanguage::English},
        {"Spanish letter in a gloss only", "\xF1o\xF1o,mo\r\n", ListLanguage::English},
        {"an earlier Spanish record does not count", "ajo,axo\r\ncat,k@t\r\n",
         ListLanguage::English},
        {"markers compare exactly: N is not n", "ajo,axo\r\nmo,mN\r\n", ListLanguage::Spanish},
        {"the last record decides", "cat,k@t\r\najo,axo\r\n", ListLanguage::Spanish},
    };
    // In x,xi the i after the Spanish x is an English marker, so the list is English. In mo,mN the
    // N is no marker, so the x of the earlier axo still decides and the list is Spanish.
    for (const Case& c : cases) {
        const auto list = readWordList(c.bytes);
        ASSERT_TRUE(list.ok()) << c.what;
        EXPECT_EQ(list->language, c.language) << c.what;
    }
}

TEST(WordList, TargetConversion) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"f/", "f\xA4"},
        {"a/", "a/"},
        {"/a", "\xA4"
               "a"},
        {"taIm", "tA\x83Im"},
        {"\xE3", "\xE3"},
        {"\xA0\xA1", "a\x90i\x90"},
    };
    // Each target is read as a one-record list. The cases show that f/ gives f and one code while
    // a/ stays as typed, that a leading slash is converted on its own, and that aI becomes A, the
    // 0x83 code that featuresOfCode calls a tie bar, and I.
    for (const auto& [target, converted] : cases) {
        const auto list = readWordList("w," + target + "\r\n");
        ASSERT_TRUE(list.ok());
        EXPECT_EQ(list->records[0].target, converted);
    }
}

TEST(WordList, RecordsAndFailures) {
    // Quoted fields, blank lines and a missing line end at the end are fine.
    auto list = readWordList("\"ice cream\",aIs\r\n\r\n  cat , k@t\r\ndog,dOg");
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list->records.size(), 3u);
    EXPECT_EQ(list->records[0].gloss, "ice cream");
    // Blanks around an unquoted field: leading blanks are dropped and trailing ones kept, so "
    // cat " reads as "cat ".
    EXPECT_EQ(list->records[1].gloss, "cat ");
    EXPECT_EQ(list->records[2].target, "dOg");
    // A DOS editor's end-of-file byte ends the list; it is no record.
    for (const char* dosEnd : {"cat,k@t\r\ndog,dOg\r\n\x1A", "cat,k@t\r\ndog,dOg\x1A"}) {
        const auto dos = readWordList(dosEnd);
        ASSERT_TRUE(dos.ok()) << dos.error().message;
        ASSERT_EQ(dos->records.size(), 2u);
        EXPECT_EQ(dos->records[1].target, "dOg");
    }

    std::string full;
    for (int i = 0; i < 401; ++i)
        full += "w,w\r\n";
    EXPECT_TRUE(readWordList(full).ok());

    struct Case {
        const char* what;
        std::string bytes;
        int line;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"record without its target", "cat,kat\r\ndog\r\nhen,hEn\r\n", 2, "target"},
        {"402 records", full + "w,w\r\n", 402, "401"},
        // Words a sample file could not keep: they would come back shifted or cut.
        {"a quoted gloss holding a comma", "cat,kat\r\n\"ice cream, vanilla\",aIs\r\n", 2, "comma"},
        {"a quoted target holding a comma", "\"ice\",\"a,Is\"\r\n", 1, "comma"},
        {"a quoted gloss starting with a blank", "\" ice\",aIs\r\n", 1, "blank"},
        {"a target whose juncture comes first", "ice,+aIs\r\n", 1, "juncture"},
        {"empty file", "", 1, "no word"},
        {"only blank lines", "\r\n \r\n", 3, "no word"},
        {"gloss ending with the deleted-word mark", "cat,kat\r\nbox\xD7,bAks\r\n", 2, "deleted"},
    };
    for (const Case& c : cases) {
        const auto failed = readWordList(c.bytes);
        ASSERT_FALSE(failed.ok()) << c.what;
        EXPECT_EQ(failed.error().line, c.line) << c.what;
        EXPECT_NE(failed.error().message.find(c.says), std::string::npos)
            << c.what << ": " << failed.error().message;
    }
}

TEST(WordList, AnyNameEndingInWdlIsAWordList) {
    // Only the ending counts, compared without case: listwdl has no dot yet passes, and a comma in
    // the name does not stop it.
    const std::pair<const char*, bool> cases[] = {
        {"list.wdl", true}, {"LIST.WDL", true},  {"my,list.Wdl", true}, {"listwdl", true},
        {"list.wd", false}, {"list.qen", false}, {"dl", false},
    };
    for (const auto& [name, taken] : cases)
        EXPECT_EQ(isWordListName(name), taken) << name;
}

TEST(WordList, NameFromTheFile) {
    // The name is the file name without its extension, upper-cased, with the accented byte
    // upper-cased too. x, which has no extension, gives an empty name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"list1.wdl", "LIST1"},
        {"Ni\xF1os.WDL", "NI\xD1OS"},
        {"x", ""},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(wordListNameFor(file), name) << file;
}

} // namespace
} // namespace quenlith
