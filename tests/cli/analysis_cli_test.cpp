/*
 * Runs the analyse command in process through runAnalyseCommand and keeps its status, standard
 * output and standard error as strings. It checks what the command prints for the shipped demo
 * sample and for small samples written into temporary folders. The JSON tests parse the output
 * with Qt and compare each measure's value with its _n and _of counts, and the text, CSV and HTML
 * test looks for the same figures as substrings. The summary test builds a folder of samples and
 * expects one row per readable sample plus a pooled row made from summed counts, with unreadable
 * inputs named on standard error and status 1. Argument mistakes give status 2 and no standard
 * output.
 */
#include "cli/analysis_cli.h"

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace quenlith {
namespace {

// Built from the compile-time QUENLITH_SOURCE_DIR, so the tests read the checked-in demo file, and
// every hand-worked figure below is tied to that file's contents.
const std::string kDemo = std::string(QUENLITH_SOURCE_DIR) + "/data/samples/kim-screen.qen";

// What one run of the command left behind: its exit status and everything written to each of its
// two streams.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Each call gets fresh streams, so no output from an earlier run can leak into the next one's
// checks.
CommandRun analyse(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runAnalyseCommand(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(AnalyseCommand, JsonHasExactlyTheMeasuresAtItsTopLevel) {
    const CommandRun run = analyse({"--format", "json", kDemo});
    ASSERT_EQ(run.status, 0) << run.err;
    // Parsing into an error object lets a failure report Qt's reason, where a bare parse would
    // just give an empty document.
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject top = doc.object();
    // The keys are sorted and joined so that one comparison catches both a missing and an extra
    // top-level key.
    QStringList keys = top.keys();
    keys.sort();
    EXPECT_EQ(keys.join(QStringLiteral(",")).toStdString(),
              "inventory,leave_out_codes,left_out,pcc,pcc_n,pcc_of,pcc_r,pcc_r_n,pcc_r_of,pmlu,"
              "pmlu_n,pmlu_of,ppc,ppc_n,ppc_of,processes,pvc,pvc_n,pvc_of,pwc,pwc_n,pwc_of,pwp,"
              "pwp_n,pwp_of,pwp_word_mean,rule_set,rules,severity,words,words_analysed,"
              "words_left_out");
    // The demo sample's figures, worked by hand in the analysis tests: each with its counts.
    struct Measure {
        const char* key;
        double value;
        int n, of;
    };
    const Measure measures[] = {
        {"pcc", 86.0, 92, 107},  {"pcc_r", 86.0, 92, 107}, {"pvc", 96.8, 60, 62},
        {"ppc", 89.9, 152, 169}, {"pwc", 65.9, 27, 41},    {"pmlu", 6.22, 255, 41},
        {"pwp", 0.92, 255, 276},
    };
    for (const Measure& m : measures) {
        SCOPED_TRACE(m.key);
        const QString key = QString::fromLatin1(m.key);
        // An exact double comparison holds because the JSON carries the rounded figure: 92/107 is
        // about 0.8598, and pcc comes out as 86.0; 255/41 is about 6.219, so pmlu is 6.22; 255/276
        // is about 0.924, so pwp is 0.92.
        EXPECT_DOUBLE_EQ(top[key].toDouble(), m.value);
        EXPECT_EQ(top[key + QStringLiteral("_n")].toInt(), m.n);
        EXPECT_EQ(top[key + QStringLiteral("_of")].toInt(), m.of);
    }
    EXPECT_EQ(top[QStringLiteral("severity")].toString(), QStringLiteral("mild")); // 85.98 > 85
    EXPECT_EQ(top[QStringLiteral("leave_out_codes")].toString(), QStringLiteral("UGNX"));
    EXPECT_EQ(top[QStringLiteral("words_analysed")].toInt(), 41);
    EXPECT_EQ(top[QStringLiteral("words")].toArray().size(), 41);
    // Only the type is checked here, not the value.
    EXPECT_TRUE(top[QStringLiteral("words_left_out")].isDouble());

    const QJsonObject processes = top[QStringLiteral("processes")].toObject();
    // One object per process; gliding is spot-checked, and its three word numbers match its three
    // occurrences.
    EXPECT_EQ(processes.size(), 11);
    const QJsonObject gliding = processes[QStringLiteral("gliding")].toObject();
    EXPECT_EQ(gliding[QStringLiteral("opportunities")].toInt(), 17);
    EXPECT_EQ(gliding[QStringLiteral("occurrences")].toInt(), 3);
    EXPECT_EQ(gliding[QStringLiteral("words")].toArray(), QJsonArray({22, 23, 25}));

    const QJsonObject inventory = top[QStringLiteral("inventory")].toObject();
    // k begins cookie, cup and carrot; only cookie's was said wrong (as t).
    bool sawK = false;
    // Rows are matched by symbol rather than by position, and sawK fails the test if no k row
    // exists, since the loop would otherwise check nothing.
    for (const auto row : inventory[QStringLiteral("accuracy")].toArray()) {
        const QJsonObject r = row.toObject();
        if (r[QStringLiteral("symbol")].toString() != QStringLiteral("k")) continue;
        sawK = true;
        const QJsonObject initial = r[QStringLiteral("initial")].toObject();
        EXPECT_EQ(initial[QStringLiteral("correct")].toInt() + 1,
                  initial[QStringLiteral("attempts")].toInt());
    }
    EXPECT_TRUE(sawK);
}

TEST(AnalyseCommand, AnEmptySampleGivesNullMeasuresNotZero) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("empty.qen")).toStdString();
    // Binary mode keeps the CRLF endings as written; the sample has a header but no word lines, so
    // no measure has anything to divide by.
    std::ofstream(path, std::ios::binary)
        << "1\r\n1\r\nDate of Sample: 1/1/2024\r\nWord List: none\r\nQuenlith\r\n \r\nir\r\n\r\n";
    // The attached --format=json form is used here, while the other tests pass the value as a
    // separate argument.
    const CommandRun run = analyse({"--format=json", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject top = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_TRUE(top[QStringLiteral("pcc")].isNull());
    EXPECT_TRUE(top[QStringLiteral("pmlu")].isNull());
    // toInt(-1) makes a missing key fail, because a missing value would otherwise read as 0 and
    // pass.
    EXPECT_EQ(top[QStringLiteral("words_analysed")].toInt(-1), 0);
}

TEST(AnalyseCommand, TextCsvAndHtmlCarryTheSameFigures) {
    const CommandRun text = analyse({kDemo});
    ASSERT_EQ(text.status, 0);
    // Text output shows each measure as its value, two blanks, then its counts in parentheses.
    EXPECT_NE(text.out.find("86.0  (92/107)"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("6.22  (255/41)"), std::string::npos);
    EXPECT_NE(text.out.find("0.92  (255/276)"), std::string::npos);
    EXPECT_NE(text.out.find("Rule set: "), std::string::npos);

    // --kt names a folder that does not exist, and the run must still succeed.
    const CommandRun csv = analyse({"--kt", "/nowhere", "--format", "csv", kDemo});
    ASSERT_EQ(csv.status, 0);
    // rfind from position 0 is a starts-with test: the header must be the very first bytes of the
    // output.
    EXPECT_EQ(csv.out.rfind("section,item,field,value\r\n", 0), 0u);
    // CSV is in long form: each measure gives four rows (value, counts, n and of) under the
    // summary section, each ending in CRLF.
    EXPECT_NE(csv.out.find("summary,pcc,value,86.0\r\nsummary,pcc,counts,92/107\r\n"
                           "summary,pcc,n,92\r\nsummary,pcc,of,107\r\n"),
              std::string::npos);
    EXPECT_NE(csv.out.find("summary,pwp,value,0.92\r\nsummary,pwp,counts,255/276\r\n"),
              std::string::npos);
    // A process's word numbers share one cell, separated by blanks, so they cannot be split into
    // extra columns.
    EXPECT_NE(csv.out.find("process,weak_syllable_deletion,words,27 40\r\n"), std::string::npos);

    const CommandRun html = analyse({"--format", "html", kDemo});
    ASSERT_EQ(html.status, 0);
    // The HTML output must name the Doulos SIL font somewhere in its text.
    EXPECT_NE(html.out.find("Doulos SIL"), std::string::npos);
    EXPECT_NE(html.out.find("<td class=\"num\">86.0</td><td>92/107</td>"), std::string::npos);
    EXPECT_NE(html.out.find("<td class=\"num\">mild</td>"), std::string::npos);
    EXPECT_NE(html.out.find("\xCA\x83"), std::string::npos); // ʃ in the chart
}

// A sample file of the given words ("gloss,target,transcription,"), with their codes.
std::string sampleBytes(const std::vector<std::string>& words, const std::string& codes,
                        const std::string& date = "1/2/2025") {
    // Both header lines hold one '1' per word, and the code line is padded with blanks to 401
    // characters, one code per word by position; codes must therefore be at most 401 characters
    // long, since the padding is 401 minus its size.
    std::string bytes = std::string(words.size(), '1') + "\r\n" + std::string(words.size(), '1') +
                        "\r\nDate of Sample: " + date + "\r\nWord List: none\r\nQuenlith\r\n" +
                        codes + std::string(401 - codes.size(), ' ') + "\r\nir\r\n\r\n";
    for (const std::string& w : words)
        bytes += w + "\r\n";
    return bytes;
}

// Binary mode writes the bytes unchanged, and the temporary stream closes at the end of the
// statement, so the file is complete before any test reads it.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(AnalyseCommand, LeaveOutCodesComeFromTheOptionAndAreListed) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("coded.qen")).toStdString();
    // cup said right (coded U), cup as tʌp (coded S): PCC 1/2 with word 1 left out.
    writeFile(path, sampleBytes({"cup,k\xC3p,k\xC3p,", "cup,k\xC3p,t\xC3p,"}, "US"));
    struct Case {
        std::vector<std::string> options;
        int pccN, pccOf;
        const char* leftOut;
    };
    // The default leaves out U, so word 1 is dropped and word 2 alone gives 1 of 2 consonants;
    // naming S drops word 2 instead, and word 1 gives 2 of 2; an empty list keeps both words,
    // giving 3 of 4.
    const Case cases[] = {
        {{}, 1, 2, "1:coded U"},
        {{"--leave-out-codes", "S"}, 2, 2, "2:coded S"},
        {{"--leave-out-codes="}, 3, 4, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--format", "json", path});
        const CommandRun run = analyse(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const QJsonObject top =
            QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        EXPECT_EQ(top[QStringLiteral("pcc_n")].toInt(), c.pccN);
        EXPECT_EQ(top[QStringLiteral("pcc_of")].toInt(), c.pccOf);
        // Each left-out entry is flattened to number:reason and joined, so one comparison checks
        // order, count and reasons, and an empty list compares as an empty string.
        QStringList leftOut;
        for (const auto w : top[QStringLiteral("left_out")].toArray())
            leftOut << QString::number(w.toObject()[QStringLiteral("word")].toInt()) +
                           QStringLiteral(":") + w.toObject()[QStringLiteral("reason")].toString();
        EXPECT_EQ(leftOut.join(QStringLiteral(",")).toStdString(), c.leftOut);
    }
}

// A caseload: the demo (PCC 92/107, 41 words), a small sample in a subfolder (cup → tʌp,
// PCC 1/2), a file that is no sample, and a path that does not exist.
TEST(AnalyseCommand, SummaryGivesOneRowPerSampleAndPoolsTheCounts) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    // The subfolder checks that samples are found below the top folder as well as in it.
    QDir(dir.path()).mkpath(QStringLiteral("later"));
    std::ifstream demo(kDemo, std::ios::binary);
    // The demo is copied byte for byte, so the first row must repeat its own figures.
    writeFile(root + "/a-demo.qen", std::string(std::istreambuf_iterator<char>(demo), {}));
    writeFile(root + "/later/b-small.qen", sampleBytes({"cup,k\xC3p,t\xC3p,"}, "S", "5/6/2025"));
    writeFile(root + "/c-broken.qen", "not a sample\r\n");
    // notes.txt lacks the .qen extension, so it must be skipped without being reported as a
    // failure.
    writeFile(root + "/notes.txt", "not read: not a .qen file");

    // No --format is given, and the output is split on commas and CRLF below; a folder and a
    // missing file are mixed on one command line.
    const CommandRun csv = analyse({"--summary", root, root + "/missing.qen"});
    EXPECT_EQ(csv.status, 1); // some samples could not be read
    EXPECT_NE(csv.err.find(root + "/c-broken.qen"), std::string::npos) << csv.err;
    EXPECT_NE(csv.err.find(root + "/missing.qen"), std::string::npos) << csv.err;
    std::vector<QStringList> rows;
    // Skipping empty parts drops the empty piece after the final CRLF.
    for (const QString& line :
         QString::fromStdString(csv.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rows.push_back(line.split(QLatin1Char(',')));
    ASSERT_EQ(rows.size(), 4u) << csv.out; // header, two samples, pooled
    const QStringList& header = rows[0];
    // Columns are found by header name, so column order does not matter; an unknown name gives
    // index -1, and QStringList::value then returns an empty string.
    const auto field = [&](const QStringList& row, const char* name) {
        return row.value(static_cast<int>(header.indexOf(QString::fromLatin1(name)))).toStdString();
    };
    // The demo's row must come before the subfolder's.
    EXPECT_EQ(field(rows[1], "file"), root + "/a-demo.qen");
    EXPECT_EQ(field(rows[1], "date"), "3/4/2024");
    EXPECT_EQ(field(rows[1], "pcc"), "86.0");
    EXPECT_EQ(field(rows[2], "file"), root + "/later/b-small.qen");
    EXPECT_EQ(field(rows[2], "date"), "5/6/2025");
    // 50.0 is 1 of 2 consonants, with k said as t.
    EXPECT_EQ(field(rows[2], "pcc"), "50.0");
    EXPECT_EQ(field(rows[2], "words_analysed"), "1");
    // Pooled from the sums: 93/109 = 85.3 (not the mean of 86.0 and 50.0); 42 words.
    EXPECT_EQ(field(rows[3], "file"), "pooled");
    EXPECT_EQ(field(rows[3], "pcc_n"), "93");
    EXPECT_EQ(field(rows[3], "pcc_of"), "109");
    EXPECT_EQ(field(rows[3], "pcc"), "85.3");
    EXPECT_EQ(field(rows[3], "words_analysed"), "42");
    // The small sample: kʌp → tʌp, 3 + 2 target points, 3 + 1 child's; pooled 259/281.
    EXPECT_EQ(field(rows[3], "pwp_n"), "259");
    EXPECT_EQ(field(rows[3], "pwp_of"), "281");

    // Without the missing path only c-broken.qen fails, so failed has one entry, yet the status is
    // still 1.
    const CommandRun json = analyse({"--summary", "--format", "json", root});
    EXPECT_EQ(json.status, 1);
    const QJsonObject top = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(top[QStringLiteral("samples")].toArray().size(), 2);
    EXPECT_EQ(top[QStringLiteral("pooled")].toObject()[QStringLiteral("pcc_n")].toInt(), 93);
    const QJsonArray failed = top[QStringLiteral("failed")].toArray();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].toObject()[QStringLiteral("file")].toString().toStdString(),
              root + "/c-broken.qen");

    // The subfolder holds only the readable small sample, so nothing fails: status 0 and an empty
    // standard error.
    const CommandRun good = analyse({"--summary", root + "/later"});
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_TRUE(good.err.empty());
}

TEST(AnalyseCommand, ErrorsNameTheProblemAndFail) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Every case is a usage mistake: status 2, nothing on standard output and the message on
    // standard error; a single missing file is named by its path, with status 2 rather than the
    // summary's 1.
    const Case cases[] = {
        {{"--format", "xml", kDemo}, "--format takes text, json, csv or html, not xml"},
        {{}, "name one sample file"},
        {{"--format"}, "--format needs a value"},
        {{"--verbose", kDemo}, "unknown option --verbose"},
        {{"/no/such/sample.qen"}, "/no/such/sample.qen"},
        {{"--summary", "--format", "html", kDemo}, "--summary gives csv or json, not html"},
        {{"--summary"}, "name the samples or folders to summarise"},
        {{"--leave-out-codes", "U G", kDemo}, "--leave-out-codes takes code abbreviations"},
    };
    for (const Case& c : cases) {
        const CommandRun run = analyse(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace quenlith
