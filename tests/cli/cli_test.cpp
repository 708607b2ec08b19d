// The command-line companion's commands, on the fixtures.

#include "app/entry/rules.h"
#include "kt/sample_export.h"

#include "core/file_util.h"
#include "kt/lexicon.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quenlith {
namespace {

// Two codes with their full names; show, export and check print the name in place of the letter,
// as Problem in the expected lines.
const CodeTable kCodes = {{"P", "Problem"}, {"I", "Imitated"}};

// A read failure is recorded by EXPECT and an empty SampleFile is returned, so the test goes on
// and fails at its own checks instead of stopping here.
SampleFile readFixture(const std::string& name) {
    const auto bytes = readWholeFile(std::string(QUENLITH_TEST_DATA) + "/" + name);
    EXPECT_TRUE(bytes) << name;
    auto file = readSampleFile(bytes.value_or(""));
    EXPECT_TRUE(file.ok()) << name;
    return file.ok() ? std::move(file).value() : SampleFile{};
}

// Builds a sample in memory with a file's header layout, one CSV word line per entry; each
// character of codeLine codes the word in that position, so "  P" codes word 3.
SampleFile sampleOf(const std::vector<std::string>& lines, const std::string& codeLine = "") {
    std::string bytes =
        "1\r\n1\r\nd\r\nWord List: none\r\nQuenlith\r\n" + codeLine + "\r\nir\r\n\r\n";
    for (const auto& line : lines)
        bytes += line + "\r\n";
    auto file = readSampleFile(bytes);
    EXPECT_TRUE(file.ok());
    return file.ok() ? std::move(file).value() : SampleFile{};
}

// g shows as the IPA single-storey g (U+0261), O as the omission sign (U+00F8).
const std::string kG = "\xC9\xA1";
const std::string kOmission = "\xC3\xB8";

TEST(Cli, ShowPrintsOneLinePerWord) {
    const SampleFile file = readFixture("sample_worked_example.qen");
    // Columns are number, gloss, target, transcription, code name and remark, separated by tabs;
    // IPA style turns the stored codes into Unicode symbols, while Codes style prints each byte in
    // hex, separated by blanks.
    EXPECT_EQ(showSample(file, kCodes, PhoneticStyle::Ipa),
              "1\tcat\tkat\ttat\tProblem\tsaid twice\n"
              "2\tdog\tdo" +
                  kG + "\td" + kOmission + kG + "\t\t\n");
    EXPECT_EQ(showSample(file, kCodes, PhoneticStyle::Codes),
              "1\tcat\t6B 61 74\t74 61 74\tProblem\tsaid twice\n"
              "2\tdog\t64 6F 67\t64 4F 67\t\t\n");
}

TEST(Cli, ShowConvertsOlderSamplesAndKeepsColumns) {
    const SampleFile old = readFixture("old_notation.qen");
    const std::string shown = showSample(old, kCodes, PhoneticStyle::Codes);
    // niño in UTF-8; the target's 0xA4 became 0xF8 as Open converts it.
    EXPECT_EQ(shown.substr(0, shown.find('\n')),
              "1\tni\xC3\xB1o\t6E 69 F8 6F\t6E 69 6F\tProblem\t");

    // A remark holding a tab is shown with a blank in its place.
    const SampleFile tabbed = sampleOf({"cat,kat,kat,said\tit"});
    EXPECT_EQ(showSample(tabbed, kCodes, PhoneticStyle::Codes),
              "1\tcat\t6B 61 74\t6B 61 74\t\tsaid it\n")
        << "a tab inside a field would add a column";
}

TEST(Cli, ExportQuotesCsvFieldsThatNeedIt) {
    // The first remark holds quotes and a comma; the second gloss holds one high byte, which comes
    // out as two-byte UTF-8.
    const SampleFile file = sampleOf({"cat,kat,tat,\"said\", twice", "caf\xE9,kafe,kafe,"}, "P");
    // CSV quotes a field that holds a quote or comma, doubles the quotes inside, and ends lines
    // with CRLF; TSV leaves the same remark as it is and ends lines with LF.
    EXPECT_EQ(exportSample(file, kCodes, TableFormat::Csv),
              "Number,Gloss,Target,Transcription,Code,Remark\r\n"
              "1,cat,kat,tat,Problem,\"\"\"said\"\", twice\"\r\n"
              "2,caf\xC3\xA9,kafe,kafe,,\r\n");
    EXPECT_EQ(exportSample(file, kCodes, TableFormat::Tsv),
              "Number\tGloss\tTarget\tTranscription\tCode\tRemark\n"
              "1\tcat\tkat\ttat\tProblem\t\"said\", twice\n"
              "2\tcaf\xC3\xA9\tkafe\tkafe\t\t\n");
}

// A cell a spreadsheet would run as a formula is exported as text; TSV, for scripts, is not
// changed, nor a cell with such a sign further in.
TEST(Cli, ExportNeutralisesCsvCellsASpreadsheetWouldRun) {
    struct Case {
        std::string remark;
        std::string csvCell;
    };
    // A cell starting with =, +, -, @ or a tab gets a leading apostrophe and is then quoted; a
    // sign further in, as in 1+1=2 or a-b, leaves the cell unchanged.
    const Case cases[] = {
        {"=1+1", "\"'=1+1\""},
        {"+3", "\"'+3\""},
        {"-ing dropped", "\"'-ing dropped\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tcmd", "\"'\tcmd\""},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"1+1=2", "1+1=2"},
        {"a-b", "a-b"},
    };
    for (const Case& c : cases) {
        const SampleFile file = sampleOf({"cat,kat,kat," + c.remark});
        const std::string csv = exportSample(file, kCodes, TableFormat::Csv);
        // Everything after the header's CRLF is the single word row.
        EXPECT_EQ(csv.substr(csv.find("\r\n") + 2), "1,cat,kat,kat,," + c.csvCell + "\r\n")
            << c.remark;
        const std::string tsv = exportSample(file, kCodes, TableFormat::Tsv);
        // show's and tsv's one change: a tab becomes a blank.
        const std::string tsvRemark = c.remark[0] == '\t' ? " " + c.remark.substr(1) : c.remark;
        EXPECT_EQ(tsv.substr(tsv.find('\n') + 1), "1\tcat\tkat\tkat\t\t" + tsvRemark + "\n")
            << c.remark;
    }
    // A gloss is a cell like any other.
    const std::string csv = exportSample(sampleOf({"-s,s,s,"}), kCodes, TableFormat::Csv);
    EXPECT_NE(csv.find("\r\n1,\"'-s\",s,s,,\r\n"), std::string::npos) << csv;
}

TEST(Cli, CheckReportsEveryRuleFailureWithItsWord) {
    // The code line's third character is P, so word 3 is coded Problem.
    const SampleFile file = sampleOf(
        {
            "cat,kat,tat,",            // fine
            "hot dog,hAt dOg,hAtdOg,", // juncture in the Target only
            "hot dog,hAt dOg,hAtdOg,", // the same, coded Problem: allowed
            "pig,pIg,,",               // no transcription
            "see,si~~,si,",            // two diacritics side by side
        },
        "  P");
    // One failure for each word that breaks a rule, numbered from 1; word 3 breaks the same rule
    // as word 2 but is exempt because of its code.
    const auto failures = checkSample(file, kCodes);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].word, 2);
    EXPECT_EQ(failures[0].message,
              "Your Target contains a juncture marker and your Transcription does not. They "
              "must agree.");
    EXPECT_EQ(failures[1].word, 4);
    EXPECT_NE(failures[1].message.find("Gloss, Target, and Transcription"), std::string::npos);
    EXPECT_EQ(failures[2].word, 5);
    EXPECT_NE(failures[2].message.find("one diacritic"), std::string::npos);

    // The worked-example fixture breaks no rule, so its list is empty.
    EXPECT_TRUE(checkSample(readFixture("sample_worked_example.qen"), kCodes).empty());
}

TEST(Cli, WordListWritesTheSampleAsSaveWould) {
    const auto bytes =
        readWholeFile(std::string(QUENLITH_TEST_DATA) + "/word_list_worked_example.wdl");
    ASSERT_TRUE(bytes);
    const auto list = readWordList(*bytes);
    ASSERT_TRUE(list.ok());
    // The written sample has one '1' per word in each header line, the given date and list name, a
    // code line of 401 blanks, and for each word the target copied as the transcription with an
    // empty remark; glosses keep their stored single-byte form, unlike show and export, which
    // print UTF-8.
    const std::string written = sampleFromWordList(list.value(), "LIST1", "5/2/2002");
    EXPECT_EQ(written, "111\r\n111\r\nDate of Sample: 5/2/2002\r\nWord List: LIST1\r\n"
                       "Quenlith\r\n" +
                           std::string(401, ' ') +
                           "\r\nir\r\n\r\n"
                           "ni\xF1o,ni\xF8o,ni\xF8o,\r\n"
                           "bird,b\xCE\xD5"
                           "d,b\xCE\xD5"
                           "d,\r\n"
                           "ajo,axo,axo,\r\n");
}

// The shipped demo: the saved sample was made from the word list, passes the entry rules, and
// the lexicon offers forms for words of the list.
TEST(Cli, DemoDataAgrees) {
    const std::string folder = std::string(QUENLITH_SOURCE_DIR) + "/data/samples/";
    const auto sampleBytes = readWholeFile(folder + "kim-screen.qen");
    const auto listBytes = readWholeFile(folder + "SCREEN.wdl");
    const auto lexiconBytes = readWholeFile(folder + "SCREEN.LTN");
    ASSERT_TRUE(sampleBytes && listBytes && lexiconBytes);
    const auto sample = readSampleFile(*sampleBytes);
    const auto list = readWordList(*listBytes);
    const auto lexicon = readLexiconFile(*lexiconBytes);
    ASSERT_TRUE(sample.ok() && list.ok() && lexicon.ok());

    EXPECT_EQ(sample->wordListLine, "Word List: SCREEN");
    ASSERT_EQ(sample->words.size(), list->records.size());
    EXPECT_GE(list->records.size(), 30u);
    EXPECT_LE(list->records.size(), 50u);
    int produced = 0;
    // The sample must follow the list word for word, gloss and target alike; only transcriptions
    // may differ, and more than five must.
    for (std::size_t i = 0; i < list->records.size(); ++i) {
        EXPECT_EQ(sample->words[i].gloss, list->records[i].gloss);
        EXPECT_EQ(sample->words[i].target, list->records[i].target);
        produced += sample->words[i].transcription != sample->words[i].target;
    }
    EXPECT_GT(produced, 5) << "the child's own productions";
    EXPECT_TRUE(checkSample(sample.value(), kCodes).empty());
    // lexiconLastRow is an inclusive index, hence <=; each lexicon gloss must also be a gloss of
    // the list, and forms[1] must not be empty.
    for (int r = 0; r <= lexicon->lexiconLastRow; ++r) {
        const LexiconRow& row = lexicon->rows[static_cast<std::size_t>(r)];
        EXPECT_NE(std::find_if(list->records.begin(), list->records.end(),
                               [&](const WordListRecord& w) { return w.gloss == row.gloss; }),
                  list->records.end())
            << row.gloss;
        EXPECT_FALSE(row.forms[1].empty()) << row.gloss << " has two or three forms";
    }
}

} // namespace
} // namespace quenlith
