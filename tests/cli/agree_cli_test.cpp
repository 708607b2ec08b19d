/*
 * Runs the agree command in-process on two sample files written into a temporary directory and
 * checks its output in each format. agree() captures the exit status and both streams, and the
 * fixture writes the two transcription files before each test. The four readers turn text, JSON,
 * CSV and HTML output into the same Figures map, so one hand-worked table checks every format.
 * Further tests check the JSON lists of disagreements and skipped words. They also check that bad
 * arguments give status 2, a message on the error stream and nothing on standard output.
 */
#include "cli/agree_cli.h"
#include "support/two_transcriptions.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace quenlith {
namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Output goes to string streams, so the test reads what the command wrote without starting a
// process.
CommandRun agree(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runAgreeCommand(args, out, err);
    return {status, out.str(), err.str()};
}

class AgreeCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        first = write("first.qen", testing::firstTranscriptionFile());
        second = write("second.qen", testing::secondTranscriptionFile());
    }
    std::string write(const char* name, const std::string& bytes) {
        const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
        // Written in binary mode, so the bytes reach the file unchanged on any platform.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Each test gets its own directory, which is removed along with the fixture.
    QTemporaryDir dir;
    std::string first, second;
};

// figure key -> "value agreeing compared"
using Figures = std::map<std::string, std::string>;

// Values follow from the counts: 2 of 5 is 40.0, 11 of 15 is 73.3, and 38 of 42 is 90.476, rounded
// to 90.5.
const Figures kHandWorked = {
    {"word_agreement", "40.0 2 5"},       {"segment_agreement", "73.3 11 15"},
    {"consonant_agreement", "70.0 7 10"}, {"vowel_agreement", "80.0 4 5"},
    {"feature_agreement", "90.5 38 42"},
};

// Maps each figure key to the prefix of its count keys in the JSON; word_agreement's counts, for
// example, sit under words_agreeing and words_compared.
const std::map<std::string, std::string> kCountsKey = {{"word_agreement", "words"},
                                                       {"segment_agreement", "segments"},
                                                       {"consonant_agreement", "consonants"},
                                                       {"vowel_agreement", "vowels"},
                                                       {"feature_agreement", "features"}};

Figures fromJson(const std::string& out) {
    const QJsonObject top = QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
    Figures figures;
    for (const auto& [key, counts] : kCountsKey) {
        const QString k = QString::fromStdString(key), c = QString::fromStdString(counts);
        // The JSON value is a number, so it is formatted to one decimal here to compare as text; a
        // missing key reads as 0.
        figures[key] = QString::number(top[k].toDouble(), 'f', 1).toStdString() + " " +
                       std::to_string(top[c + QStringLiteral("_agreeing")].toInt()) + " " +
                       std::to_string(top[c + QStringLiteral("_compared")].toInt());
    }
    return figures;
}

Figures fromCsv(const std::string& out) {
    std::map<std::string, std::map<std::string, std::string>> rows;
    // Output lines end in CR LF. Only four-field rows starting with figure are kept, laid out as
    // figure, key, column name, value.
    for (const QString& line :
         QString::fromStdString(out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(','));
        if (f.size() == 4 && f[0] == QStringLiteral("figure"))
            rows[f[1].toStdString()][f[2].toStdString()] = f[3].toStdString();
    }
    Figures figures;
    for (auto& [key, r] : rows)
        figures[key] = r["value"] + " " + r["agreeing"] + " " + r["compared"];
    return figures;
}

Figures fromText(const std::string& out) {
    const std::map<std::string, std::string> labels = {
        {"Word agreement", "word_agreement"},
        {"Segment agreement", "segment_agreement"},
        {"Consonant agreement", "consonant_agreement"},
        {"Vowel agreement", "vowel_agreement"},
        {"Feature agreement", "feature_agreement"}};
    // Matches lines such as "Word agreement 40.0 (2 of 5 words)", capturing the label, the value
    // and both counts.
    const QRegularExpression row(
        QStringLiteral(R"(^(\w+ agreement)\s+(\S+)\s+\((\d+) of (\d+) \w+\)$)"),
        QRegularExpression::MultilineOption);
    Figures figures;
    for (auto m = row.globalMatch(QString::fromStdString(out)); m.hasNext();) {
        const auto match = m.next();
        // at() throws on a label missing from the table, failing the test instead of recording a
        // wrong key.
        figures[labels.at(match.captured(1).toStdString())] =
            (match.captured(2) + QLatin1Char(' ') + match.captured(3) + QLatin1Char(' ') +
             match.captured(4))
                .toStdString();
    }
    return figures;
}

Figures fromHtml(const std::string& out) {
    // The figure key comes from the row header's id, and the last cell holds the compared count
    // followed by a unit word.
    const QRegularExpression row(QStringLiteral(
        R"re(<th align="left" id="(\w+)">[^<]*</th><td class="num">([^<]*)</td><td class="num">(\d+)</td><td class="num">(\d+) \w+</td>)re"));
    Figures figures;
    for (auto m = row.globalMatch(QString::fromStdString(out)); m.hasNext();) {
        const auto match = m.next();
        figures[match.captured(1).toStdString()] =
            (match.captured(2) + QLatin1Char(' ') + match.captured(3) + QLatin1Char(' ') +
             match.captured(4))
                .toStdString();
    }
    return figures;
}

TEST_F(AgreeCommand, EveryFormatGivesTheFiguresWorkedByHand) {
    struct Case {
        const char* format;
        Figures (*read)(const std::string&);
    };
    const Case cases[] = {
        {"text", fromText}, {"json", fromJson}, {"csv", fromCsv}, {"html", fromHtml}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Each format runs separately against the same two files. The map comparison then requires
        // exactly the five figures and no others.
        const CommandRun run = agree({"--format", c.format, first, second});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(c.read(run.out), kHandWorked);
    }
}

TEST_F(AgreeCommand, JsonListsTheDisagreementsWithTheirPlacesAndTheWordsNotCompared) {
    const CommandRun run = agree({"--format=json", first, second});
    ASSERT_EQ(run.status, 0) << run.err;
    QJsonParseError error{};
    const QJsonObject top =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
    // Checked before any field is read, with the raw output printed, since a failed parse leaves
    // an empty object.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    const QJsonArray disagreements = top[QStringLiteral("disagreements")].toArray();
    ASSERT_EQ(disagreements.size(), 3);
    // The first disagreement is word 2, ship, with two differing places: place 1, and a second
    // where p was written against b.
    const QJsonObject ship = disagreements[0].toObject();
    EXPECT_EQ(ship[QStringLiteral("word")].toInt(), 2);
    EXPECT_EQ(ship[QStringLiteral("gloss")].toString(), QStringLiteral("ship"));
    EXPECT_EQ(ship[QStringLiteral("first")].toString(), QString::fromUtf8("ʃɪp"));
    EXPECT_EQ(ship[QStringLiteral("second")].toString(), QString::fromUtf8("sɪb"));
    const QJsonArray places = ship[QStringLiteral("places")].toArray();
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0].toObject()[QStringLiteral("place")].toInt(), 1);
    EXPECT_EQ(places[1].toObject()[QStringLiteral("first")].toString(), QStringLiteral("p"));
    EXPECT_EQ(places[1].toObject()[QStringLiteral("second")].toString(), QStringLiteral("b"));
    // sun: the second transcriber heard no s.
    const QJsonObject sun =
        disagreements[2].toObject()[QStringLiteral("places")].toArray()[0].toObject();
    EXPECT_EQ(sun[QStringLiteral("first")].toString(), QStringLiteral("s"));
    // A sound only the first transcriber wrote is reported with null on the second side.
    EXPECT_TRUE(sun[QStringLiteral("second")].isNull());

    const QJsonArray skipped = top[QStringLiteral("not_compared")].toArray();
    ASSERT_EQ(skipped.size(), 2);
    // Word 6 is skipped because its glosses differ; the second skipped word lacks a Transcription
    // in the second sample.
    EXPECT_EQ(skipped[0].toObject()[QStringLiteral("word")].toInt(), 6);
    EXPECT_EQ(skipped[0].toObject()[QStringLiteral("gloss")].toString(), QStringLiteral("fish"));
    EXPECT_EQ(skipped[0].toObject()[QStringLiteral("second_gloss")].toString(),
              QStringLiteral("fist"));
    EXPECT_EQ(skipped[0].toObject()[QStringLiteral("reason")].toString(),
              QStringLiteral("the glosses differ"));
    EXPECT_EQ(skipped[1].toObject()[QStringLiteral("reason")].toString(),
              QStringLiteral("no Transcription in the second sample"));
}

TEST_F(AgreeCommand, WrongArgumentsAndUnreadableFilesFailNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Path in the temporary directory that is never written, used for the unreadable-file case.
    const std::string missing = dir.filePath(QStringLiteral("missing.qen")).toStdString();
    const Case cases[] = {
        {{first}, "name two sample files"},
        {{first, second, first}, "name two sample files"},
        {{"--format", "xml", first, second}, "--format takes text, json, csv or html, not xml"},
        {{"--format"}, "--format needs a value"},
        {{"--colour", first, second}, "unknown option --colour"},
        {{first, missing}, "missing.qen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CommandRun run = agree(c.args);
        // Every usage or file error exits with status 2, names the problem on the error stream and
        // writes nothing to standard output.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

} // namespace
} // namespace quenlith
