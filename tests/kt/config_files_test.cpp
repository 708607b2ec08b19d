/*
 * Tests the readers and writers for the KT configuration files: the settings file, data.loc, the
 * quen.dct dictionary catalog, quen.spn and quen.cds. Most tests pass byte strings straight to the
 * pure parse and format functions, and the settings round trip feeds writeSettingsFile output back
 * into readSettingsFile. The DataLocFile fixture gives each test a fresh temporary folder, so
 * rewriteDataLocFile can be checked against real files, links, a read-only target and a missing
 * file. Failures are checked through the line number and message carried in the returned error.
 */
#include "kt/config_files.h"

#include "core/file_util.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace quenlith;

namespace {

// n rows of "a<i>,b<i>" lines.
std::string rows(int n) {
    // Example: rows(2) is "a1,b1\r\na2,b2\r\n", two rows of two values each, numbered from 1; the
    // Spanish symbol and code table readers count these rows.
    std::string out;
    for (int i = 1; i <= n; ++i)
        out += "a" + std::to_string(i) + ",b" + std::to_string(i) + "\r\n";
    return out;
}

// ---- settings file ----

TEST(SettingsFile, WrittenBytesExactly) {
    // The aggregate order is ktDir, quenlithDir, dicName, orthographicFont, phoneticFont,
    // timeInterval, autoDic, as the round trip below pairs them; the file holds one line per value
    // in that order.
    SettingsValues values{"/home/u/kt/",
                          "/usr/share/quenlith/",
                          "/home/u/kt/English.qnd",
                          "MS Sans Serif",
                          "SILDoulosIPA",
                          1000,
                          1};
    // Strings go out bare, while numbers get a blank on each side (1000 as " 1000 "), and every
    // value ends with CRLF.
    EXPECT_EQ(writeSettingsFile(values), "/home/u/kt/\r\n/usr/share/quenlith/\r\n"
                                         "/home/u/kt/English.qnd\r\nMS Sans Serif\r\n"
                                         "SILDoulosIPA\r\n 1000 \r\n 1 \r\n");
}

TEST(SettingsFile, RoundTrip) {
    // Folder names as users have them: a comma ("Smith, J"), a leading blank, quotes inside.
    struct Folders {
        std::string kt, program, dictionary;
    };
    // Each set has to come back unchanged, so the writer must quote any value that a comma, a
    // quote, a leading blank or a line break would otherwise split or alter.
    const Folders folders[] = {
        {"/kt/", "/q/", ""},
        {"/home/ana/Smith, J/kt/", "/home/ana/Smith, J/q,/", "/home/ana/Smith, J/kt/E.qnd"},
        {" /lead/kt/", "/it's \"ok\"/", " /lead/kt/USAEngli.qnd"},
        // A quote and a comma in one value, a value that starts with a quote, a line break.
        {"/home/u/kt \"x\", y/", "\"q\"/", "/home/u/kt \"x\", y/\"E, F\".qnd"},
        {"/a\r\nb/", "\"", "\"\""},
    };
    // A fraction and zero are included, so the written number must read back exactly, not just to
    // the nearest whole value.
    for (const double interval : {1000.0, 2500.0, 1500.5, 0.0}) {
        for (const Folders& f : folders) {
            for (const int autoDic : {0, 1}) {
                const SettingsValues values{f.kt,           f.program, f.dictionary, "Arial",
                                            "SILSophiaIPA", interval,  autoDic};
                // 4 intervals × 5 folder sets × 2 flags give 40 round trips, each stopping at the
                // first incomplete read.
                const SettingsRead read = readSettingsFile(writeSettingsFile(values));
                ASSERT_TRUE(read.complete) << read.error.message;
                EXPECT_EQ(read.ktDir, values.ktDir);
                EXPECT_EQ(read.quenlithDir, values.quenlithDir);
                EXPECT_EQ(read.dicName, values.dicName);
                EXPECT_EQ(read.orthographicFont, values.orthographicFont);
                EXPECT_EQ(read.phoneticFont, values.phoneticFont);
                EXPECT_EQ(read.timeInterval, interval);
                EXPECT_EQ(read.autoDic, autoDic);
            }
        }
    }
}

TEST(SettingsFile, ShortFileKeepsWhatWasRead) {
    // Only three lines, so reading stops at the fourth value; the three values already read are
    // still returned.
    const SettingsRead read = readSettingsFile("/kt/\r\n/q/\r\ndic\r\n");
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(read.ktDir, "/kt/");
    EXPECT_EQ(read.quenlithDir, "/q/");
    EXPECT_EQ(read.dicName, "dic");
    // Values after the failure point stay empty (nullopt) rather than default text, so a caller
    // can tell read from missing.
    EXPECT_EQ(read.orthographicFont, std::nullopt);
    EXPECT_EQ(read.timeInterval, std::nullopt);
    // The line named is the one where the missing value was expected, one past the last line
    // present.
    EXPECT_EQ(read.error.line, 4);
    EXPECT_EQ(read.error.message, "the file ends before the value for the orthographic font");
}

TEST(SettingsFile, NonNumericValuesFail) {
    const SettingsRead badTime = readSettingsFile("k\r\nq\r\nd\r\no\r\np\r\nsoon\r\n 1 \r\n");
    EXPECT_FALSE(badTime.complete);
    EXPECT_EQ(badTime.phoneticFont, "p");
    EXPECT_EQ(badTime.timeInterval, std::nullopt);
    EXPECT_EQ(badTime.error.line, 6);

    const SettingsRead badAuto = readSettingsFile("k\r\nq\r\nd\r\no\r\np\r\n 500 \r\nyes\r\n");
    EXPECT_FALSE(badAuto.complete);
    EXPECT_EQ(badAuto.timeInterval, 500);
    EXPECT_EQ(badAuto.autoDic, std::nullopt);
    EXPECT_EQ(badAuto.error.line, 7);
}

TEST(SettingsFile, CommaInNameSplitsIt) {
    // A hand-written comma outside quotes still shifts the later values.
    const SettingsRead read =
        readSettingsFile("k\r\nq\r\nd\r\nFont, Bold\r\np\r\n 500 \r\n 1 \r\n");
    // After the split, "p" lands where the time interval is read, so the file cannot be complete.
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(read.orthographicFont, "Font");
    // The blank after the unquoted comma is dropped, which gives "Bold" and not " Bold".
    EXPECT_EQ(read.phoneticFont, "Bold");
}

// ---- data.loc ----

TEST(DataLoc, ReadsFolderAndPref) {
    // Items are counted across lines: the folder, three more items, then the fifth item is the
    // pref. A quoted folder keeps its final backslash, and the pref loses its leading blank but
    // keeps its trailing one.
    const auto read = readDataLoc("\"c:\\kt data\\\",1,2,3\r\n 0123456789 ,later,items\r\n");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->dataloc, "c:\\kt data\\");
    EXPECT_EQ(read->pref, "0123456789 ");
}

TEST(DataLoc, EndingBeforeThePrefFails) {
    const auto read = readDataLoc("folder\r\n1\r\n2\r\n3\r\n");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().line, 5);
    EXPECT_FALSE(read.error().message.empty());
}

TEST(DataLoc, PrefDigit) {
    const std::string full = std::string(35, 'x') + "4y7z"; // 36 -> '4', 38 -> '7'
    const std::string letterAt38 = std::string(35, 'x') + "4yQ";
    const std::string reaches36 = std::string(35, 'x') + "9";
    struct Case {
        std::string pref;
        int chdict;
        int dict;
    };
    // prefDigit takes a 1-based position and gives the digit found there. A letter, a position
    // past the end, or an empty pref gives 0, so the 35-character prefs give 0 at 36 and 38.
    const Case cases[] = {{full, 4, 7},
                          {letterAt38, 4, 0},
                          {reaches36, 9, 0},
                          {std::string(35, '5'), 0, 0},
                          {"", 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(prefDigit(c.pref, 36), c.chdict) << c.pref;
        EXPECT_EQ(prefDigit(c.pref, 38), c.dict) << c.pref;
    }
    // Position 0 gives 0 even though a digit sits at the first character.
    EXPECT_EQ(prefDigit("7", 0), 0);
}

TEST(DataLoc, RewriteLayout) {
    const std::string old = "\"c:\\kt\\\", 5 ,\"plain\",-2.50\r\n"
                            "OLDPREF,007,text , \"3\"\r\n"
                            "\r\n"
                            "last\r\n";
    // Every item goes on its own CRLF line and the fifth item is replaced. Numbers are rewritten
    // in settings style: 5 and 007 as " 7 " with a blank each side, -2.50 as "-2.5 " with the sign
    // in place of the leading blank, and the quoted "3" as " 3 ". Quotes that protect nothing are
    // dropped, and the empty line before "last" is kept.
    const auto bytes = rewrittenDataLoc(old, "NEWPREF");
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    EXPECT_EQ(bytes.value(), "c:\\kt\\\r\n"
                             " 5 \r\n"
                             "plain\r\n"
                             "-2.5 \r\n"
                             "NEWPREF\r\n"
                             " 7 \r\n"
                             "text \r\n"
                             " 3 \r\n"
                             "\r\n"
                             "last\r\n");
}

TEST(DataLoc, RewriteKeepsItemsInTheirPlaces) {
    // Bare, a comma would split an item and move the pref for KT; leading blanks would go.
    const std::string old = "\"c:\\my, data\\\",\"a,b\",\"  x\",3,\"p,ref\",\"tail,end\"\r\n";
    const auto bytes = rewrittenDataLoc(old, "p,ref2");
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    // Quotes stay where a comma or leading blanks need them, and the new pref "p,ref2" gets quotes
    // too; the bare 3 still becomes " 3 ".
    EXPECT_EQ(bytes.value(), "\"c:\\my, data\\\"\r\n\"a,b\"\r\n\"  x\"\r\n 3 \r\n"
                             "\"p,ref2\"\r\n\"tail,end\"\r\n");
    // Reading the rewritten bytes must give back the same folder and the new pref.
    const auto again = readDataLoc(bytes.value());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->dataloc, "c:\\my, data\\");
    EXPECT_EQ(again->pref, "p,ref2");
}

TEST(DataLoc, RewriteEdges) {
    struct Case {
        const char* name;
        std::string old;
        std::optional<std::string> rewritten;
    };
    // The first item stays text even when it is all digits. Trailing blank lines are not items,
    // while an empty last item is written as "" so that it does not turn into a blank line that a
    // later read would drop.
    const Case cases[] = {
        {"FolderNamedByDigitsStaysText", "123,a,b,c,p", "123\r\na\r\nb\r\nc\r\nNEW\r\n"},
        {"TrailingBlankLinesAreNoItems", "f,a,b,c,p\r\n\r\n  \r\n", "f\r\na\r\nb\r\nc\r\nNEW\r\n"},
        {"EmptyLaterItemsStayItems", "f,a,b,c,p,x,\"\"\r\n",
         "f\r\na\r\nb\r\nc\r\nNEW\r\nx\r\n\"\"\r\n"},
        {"NoFifthItem", "f,a,b,c\r\n", std::nullopt},
        {"Empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto bytes = rewrittenDataLoc(c.old, "NEW");
        // With fewer than five items, or none, the rewrite gives an error and no bytes.
        EXPECT_EQ(bytes.ok(), c.rewritten.has_value()) << c.name;
        if (bytes.ok() && c.rewritten) {
            EXPECT_EQ(bytes.value(), *c.rewritten) << c.name;
            // A second rewrite (the next dictionary choice) changes nothing more.
            EXPECT_EQ(rewrittenDataLoc(bytes.value(), "NEW").value(), bytes.value()) << c.name;
        }
    }
}

// Each test gets its own temporary folder, which QTemporaryDir removes when the fixture ends.
class DataLocFile : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void put(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps the CRLF line endings byte for byte.
        std::ofstream(ktDir + name, std::ios::binary) << bytes;
    }
    // Sorted file names of the folder, used to check that a rewrite leaves no extra file behind.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(ktDir))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    QTemporaryDir dir;
    // The trailing slash lets names be appended directly. dir is declared first, so it is built
    // before this line reads its path.
    std::string ktDir = dir.path().toStdString() + "/";
};

// The rewritten content must replace data.loc, and only that one name may remain afterwards.
TEST_F(DataLocFile, RewriteReplacesDataLoc) {
    put("data.loc", "f,1,2,3,old,x\r\n");
    std::string error;
    ASSERT_TRUE(rewriteDataLocFile(ktDir, "new", &error)) << error;
    EXPECT_EQ(readWholeFile(ktDir + "data.loc"), "f\r\n 1 \r\n 2 \r\n 3 \r\nnew\r\nx\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"data.loc"});
}

// With only the upper-case name present, that file is found and rewritten under the same name.
TEST_F(DataLocFile, RewriteFindsWindowsCasedName) {
    put("DATA.LOC", "f,1,2,3,old\r\n");
    ASSERT_TRUE(rewriteDataLocFile(ktDir, "new", nullptr));
    EXPECT_EQ(names(), std::vector<std::string>{"DATA.LOC"});
    EXPECT_EQ(readWholeFile(ktDir + "DATA.LOC"), "f\r\n 1 \r\n 2 \r\n 3 \r\nnew\r\n");
}

// Four items are too few; the error names the file, and the bytes stay as they were.
TEST_F(DataLocFile, ShortDataLocIsLeftAlone) {
    const std::string old = "f,1,2\r\n";
    put("data.loc", old);
    std::string error;
    EXPECT_FALSE(rewriteDataLocFile(ktDir, "new", &error));
    EXPECT_NE(error.find("data.loc"), std::string::npos) << error;
    EXPECT_EQ(readWholeFile(ktDir + "data.loc"), old);
    EXPECT_EQ(names(), std::vector<std::string>{"data.loc"});
}

TEST_F(DataLocFile, RewriteNeverWritesThroughAPlantedTemporaryName) {
    // In a shared KT folder anyone may leave a temp.fil: a link to another file, or a folder.
    // Neither is opened, followed or removed.
    put("data.loc", "f,1,2,3,old\r\n");
    put("victim", "precious");
    std::filesystem::create_symlink(ktDir + "victim", ktDir + "temp.fil");
    std::string error;
    // The rewrite still succeeds; the linked file keeps its text, and the link itself is left
    // where it was.
    ASSERT_TRUE(rewriteDataLocFile(ktDir, "new", &error)) << error;
    EXPECT_EQ(readWholeFile(ktDir + "victim"), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(ktDir + "temp.fil"));
    EXPECT_EQ(readWholeFile(ktDir + "data.loc"), "f\r\n 1 \r\n 2 \r\n 3 \r\nnew\r\n");
}

// data.loc is a relative link to kt-data.loc, so the new bytes must reach the target and the link
// must stay a link.
TEST_F(DataLocFile, LinkedDataLocIsRewrittenThroughTheLinkAndReadOnlyIsRefused) {
    put("kt-data.loc", "f,1,2,3,old\r\n");
    std::filesystem::create_symlink("kt-data.loc", ktDir + "data.loc");
    std::string error;
    ASSERT_TRUE(rewriteDataLocFile(ktDir, "new", &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(ktDir + "data.loc"));
    EXPECT_EQ(readWholeFile(ktDir + "kt-data.loc"), "f\r\n 1 \r\n 2 \r\n 3 \r\nnew\r\n");

    // The target is made owner-read-only; the rewrite must refuse and leave the earlier content in
    // place.
    std::filesystem::permissions(ktDir + "kt-data.loc", std::filesystem::perms::owner_read);
    EXPECT_FALSE(rewriteDataLocFile(ktDir, "newer", &error));
    EXPECT_NE(error.find("data.loc: the file is read-only"), std::string::npos) << error;
    EXPECT_EQ(readWholeFile(ktDir + "kt-data.loc"), "f\r\n 1 \r\n 2 \r\n 3 \r\nnew\r\n");
}

TEST_F(DataLocFile, MissingDataLocFails) {
    std::string error;
    EXPECT_FALSE(rewriteDataLocFile(ktDir, "new", &error));
    // The system's error text is passed on, and no file is created.
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_TRUE(names().empty());
}

// ---- quen.dct ----

std::string catalogValues(int count) {
    // Six values per line, comma-separated, CRLF after every sixth: catalogValues(7) is
    // "v0,v1,v2,v3,v4,v5\r\nv6,".
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "v" + std::to_string(i) + (i % 6 == 5 ? "\r\n" : ",");
    return out;
}

TEST(Catalog, SixtyValuesNeeded) {
    // 61 values make ten records of six; record 0 takes v0 to v5, and record 9 starts at v54 and
    // ends with v59. The 61st value plays no part in any record checked here.
    const auto full = readDictionaryCatalog(catalogValues(61));
    ASSERT_TRUE(full.ok()) << full.error().message;
    EXPECT_EQ(full->at(0).dictionaryName, "v0");
    EXPECT_EQ(full->at(0).vowel, "v2");
    EXPECT_EQ(full->at(0).ing, "v3");
    EXPECT_EQ(full->at(9).dictionaryName, "v54");
    EXPECT_EQ(full->at(9).unused6, "v59");

    const auto short59 = readDictionaryCatalog(catalogValues(59));
    ASSERT_FALSE(short59.ok());
    EXPECT_EQ(short59.error().line, 10);
}

TEST(Catalog, QuotedNamesAndNotationKeptAsRead) {
    // The first line is one whole record, and the 54 values after it bring the total to 60. Blanks
    // around a quoted value are dropped, while the blank after the bare ING stays.
    std::string bytes = "\"English, US\",x, \"+@\" ,ING ,y,z\r\n" + catalogValues(54);
    const auto catalog = readDictionaryCatalog(bytes);
    ASSERT_TRUE(catalog.ok());
    EXPECT_EQ(catalog->at(0).dictionaryName, "English, US");
    EXPECT_EQ(catalog->at(0).vowel, "+@");
    EXPECT_EQ(catalog->at(0).ing, "ING ");
}

// ---- quen.spn and quen.cds ----

TEST(SpanishSymbols, RowCounts) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::size_t> rows;
    };
    // quen.spn holds at most 14 rows. An empty file is accepted with no rows, and a last row needs
    // its comma and its line end; "a3," with a CRLF after it gives an empty second value.
    const Case cases[] = {
        {"Three", rows(3), 3},
        {"Fourteen", rows(14), 14},
        {"Fifteen", rows(15), std::nullopt},
        {"Empty", "", 0},
        {"OnlyBlankLines", "\r\n \r\n", 0},
        {"FinalBlankLinesAreNoRow", rows(14) + "\r\n \r\n", 14},
        {"LastRowWithoutSecondValue", rows(2) + "a3", std::nullopt},
        {"LastRowEndsAfterComma", rows(2) + "a3,", std::nullopt},
        {"CommaGivesEmptySecondValue", rows(2) + "a3,\r\n", 3},
    };
    for (const auto& c : cases) {
        const auto read = readSpanishSymbols(c.bytes);
        ASSERT_EQ(read.ok(), c.rows.has_value()) << c.name;
        if (read.ok()) {
            EXPECT_EQ(read->size(), *c.rows) << c.name;
        } else {
            EXPECT_FALSE(read.error().message.empty()) << c.name;
        }
    }
}

TEST(SpanishSymbols, FirstValueKeptRaw) {
    // Quotes are removed from the first value, and leading blanks are dropped while the trailing
    // one stays.
    const auto read = readSpanishSymbols("\"r,r\",1\r\n  ch ,2\r\n");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), (std::vector<std::string>{"r,r", "ch "}));
}

TEST(SpanishSymbols, FifteenthRowNamesItsLine) {
    const auto read = readSpanishSymbols(rows(15));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().line, 15);
}

TEST(CodeTable, RowCounts) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::size_t> rows;
    };
    // quen.cds holds at most 30 rows. Unlike quen.spn, a file without rows fails, and a DOS
    // end-of-file byte ends the data.
    const Case cases[] = {
        {"Thirty", rows(30), 30},
        {"ThirtyOne", rows(31), std::nullopt},
        {"FinalBlankLineIsNoRow", rows(30) + "\r\n", 30},
        {"LastRowWithoutDisplayName", rows(4) + "X", std::nullopt},
        {"Empty", "", std::nullopt},
        {"OnlyBlankLines", "\r\n\r\n", std::nullopt},
        {"DosEndOfFileByte", rows(2) + "\x1A", 2},
    };
    for (const auto& c : cases) {
        const auto read = readCodeTable(c.bytes);
        ASSERT_EQ(read.ok(), c.rows.has_value()) << c.name;
        if (read.ok()) {
            EXPECT_EQ(read->size(), *c.rows) << c.name;
        }
    }
}

TEST(CodeTable, KeepsFileOrder) {
    const auto read = readCodeTable("C,Correct\r\nS,\"Substitution, other\"\r\n");
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ(read->at(0).abbreviation, "C");
    EXPECT_EQ(read->at(0).displayName, "Correct");
    EXPECT_EQ(read->at(1).abbreviation, "S");
    EXPECT_EQ(read->at(1).displayName, "Substitution, other");

    const auto tooMany = readCodeTable(rows(31));
    ASSERT_FALSE(tooMany.ok());
    EXPECT_EQ(tooMany.error().line, 31);
    EXPECT_EQ(tooMany.error().message, "quen.cds holds more than 30 codes");
}

} // namespace
