#include "cli/analysis_cli.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace quenlith {
namespace {

const std::string kDemo = std::string(QUENLITH_SOURCE_DIR) + "/data/samples/kim-screen.qen";

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

CommandRun analyse(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runAnalyseCommand(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(AnalyseCommand, JsonHasExactlyTheMeasuresAtItsTopLevel) {
    const CommandRun run = analyse({"--format", "json", kDemo});
    ASSERT_EQ(run.status, 0) << run.err;
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject top = doc.object();
    QStringList keys = top.keys();
    keys.sort();
    EXPECT_EQ(keys.join(QStringLiteral(",")).toStdString(),
              "inventory,pcc,pcc_r,pmlu,ppc,processes,pvc,pwc,pwp,words_analysed,words_left_out");
    // The demo sample's figures, worked by hand in the analysis tests.
    EXPECT_DOUBLE_EQ(top[QStringLiteral("pcc")].toDouble(), 86.0);
    EXPECT_DOUBLE_EQ(top[QStringLiteral("pvc")].toDouble(), 97.1);
    EXPECT_DOUBLE_EQ(top[QStringLiteral("ppc")].toDouble(), 90.3);
    EXPECT_DOUBLE_EQ(top[QStringLiteral("pwc")].toDouble(), 65.9);
    EXPECT_DOUBLE_EQ(top[QStringLiteral("pmlu")].toDouble(), 6.39);
    EXPECT_DOUBLE_EQ(top[QStringLiteral("pwp")].toDouble(), 0.92);
    EXPECT_EQ(top[QStringLiteral("words_analysed")].toInt(), 41);
    EXPECT_TRUE(top[QStringLiteral("words_left_out")].isDouble());

    const QJsonObject processes = top[QStringLiteral("processes")].toObject();
    EXPECT_EQ(processes.size(), 11);
    const QJsonObject gliding = processes[QStringLiteral("gliding")].toObject();
    EXPECT_EQ(gliding[QStringLiteral("opportunities")].toInt(), 17);
    EXPECT_EQ(gliding[QStringLiteral("occurrences")].toInt(), 3);
    EXPECT_EQ(gliding[QStringLiteral("words")].toArray(), QJsonArray({22, 23, 25}));

    const QJsonObject inventory = top[QStringLiteral("inventory")].toObject();
    // k begins cookie, cup and carrot; only cookie's was said wrong (as t).
    bool sawK = false;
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
    std::ofstream(path, std::ios::binary)
        << "1\r\n1\r\nDate of Sample: 1/1/2024\r\nWord List: none\r\nQuenlith\r\n \r\nir\r\n\r\n";
    const CommandRun run = analyse({"--format=json", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject top = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_TRUE(top[QStringLiteral("pcc")].isNull());
    EXPECT_TRUE(top[QStringLiteral("pmlu")].isNull());
    EXPECT_EQ(top[QStringLiteral("words_analysed")].toInt(-1), 0);
}

TEST(AnalyseCommand, TextCsvAndHtmlCarryTheSameFigures) {
    const CommandRun text = analyse({kDemo});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("86.0  (92/107)"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("6.39"), std::string::npos);

    const CommandRun csv = analyse({"--kt", "/nowhere", "--format", "csv", kDemo});
    ASSERT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out.rfind("section,item,field,value\r\n", 0), 0u);
    EXPECT_NE(csv.out.find("summary,pcc,value,86.0\r\n"), std::string::npos);
    EXPECT_NE(csv.out.find("process,weak_syllable_deletion,words,27 40\r\n"), std::string::npos);

    const CommandRun html = analyse({"--format", "html", kDemo});
    ASSERT_EQ(html.status, 0);
    EXPECT_NE(html.out.find("Doulos SIL"), std::string::npos);
    EXPECT_NE(html.out.find("<td class=\"num\">86.0</td>"), std::string::npos);
    EXPECT_NE(html.out.find("\xCA\x83"), std::string::npos); // ʃ in the chart
}

TEST(AnalyseCommand, ErrorsNameTheProblemAndFail) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--format", "xml", kDemo}, "--format takes text, json, csv or html, not xml"},
        {{}, "name one sample file"},
        {{"--format"}, "--format needs a value"},
        {{"--verbose", kDemo}, "unknown option --verbose"},
        {{"/no/such/sample.qen"}, "/no/such/sample.qen"},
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
