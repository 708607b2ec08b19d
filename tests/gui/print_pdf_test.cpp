#include "app/printing/printing.h"
#include "gui/qt_printer.h"
#include "support/fake_platform.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

// A sample of 60 words printed to a PDF file and read back as text.
TEST(PrintPdf, SixtyWordsPrintReadablyOnMoreThanOnePage) {
    testing::FakeWorld world;
    SampleDocument& sample = world.q->sample;
    for (int i = 0; i < 60; ++i) {
        WordEntry& entry = sample.entries[static_cast<std::size_t>(i)];
        entry.gloss = "ship" + std::to_string(i + 1);
        entry.target = "\x53Ip";        // ʃɪp
        entry.transcription = "s\x49p"; // sɪp
        entry.code = i % 3 == 0 ? "Problem" : "";
        entry.remark = i % 10 == 0 ? "said twice " + std::to_string(i + 1) : "";
    }
    sample.lastIndex = 59;

    QtPrinter printer;
    const std::string pdf = world.path("sample.pdf");
    printer.setOutputPdf(pdf);
    world.q->platform.printer = &printer;
    printFile(*world.q);
    ASSERT_TRUE(world.messages.shown.empty()) << world.messages.shown[0].text;

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    ASSERT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();

    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\s+Gloss\\s+Target\\s+Transcription\\s+Code\\s*$"))
            .match(lines.value(0))
            .hasMatch())
        << lines.value(0).toStdString();
    // Every page starts with the heading and ends with the sample's name and its number.
    for (qsizetype p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Transcription"))) << "page " << p + 1;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("page %1 of %2").arg(p + 1).arg(pages.size())))
            << "page " << p + 1;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Untitled"))) << "page " << p + 1;
    }
    // Each heading stands over its column: in the laid-out text, where its values start.
    const QString entry = lines.filter(QRegularExpression(QStringLiteral("ship1\\s"))).value(0);
    const qsizetype shown = lines.value(0).indexOf(QStringLiteral("Transcription"));
    EXPECT_LE(std::abs(shown - entry.indexOf(QStringLiteral("sɪp"))), 1)
        << lines.value(0).toStdString() << "\n"
        << entry.toStdString();
    EXPECT_LE(std::abs(lines.value(0).indexOf(QStringLiteral("Code")) -
                       entry.indexOf(QStringLiteral("Problem"))),
              1)
        << entry.toStdString();

    for (int n = 1; n <= 60; ++n) {
        const QString pattern =
            QStringLiteral("^\\s*%1\\s+ship%1\\s+ʃɪp\\s+sɪp%2\\s*$")
                .arg(n)
                .arg((n - 1) % 3 == 0 ? QStringLiteral("\\s+Problem") : QString());
        EXPECT_EQ(lines.filter(QRegularExpression(pattern)).size(), 1) << "entry " << n;
    }
    for (int n = 1; n <= 60; n += 10) {
        const QString pattern = QStringLiteral("^\\s+said twice %1\\s*$").arg(n);
        EXPECT_EQ(lines.filter(QRegularExpression(pattern)).size(), 1) << "remark " << n;
    }
}

// Phonetic text is printed letter by letter: "fi" in fɪʃ and fis is no ligature, so the PDF
// gives the letters back.
TEST(PrintPdf, PhoneticTextIsPrintedWithoutLigatures) {
    testing::FakeWorld world;
    SampleDocument& sample = world.q->sample;
    const std::pair<const char*, const char*> words[] = {{"fish", "fIS"}, {"fist", "fist"}};
    for (std::size_t i = 0; i < std::size(words); ++i) {
        sample.entries[i].gloss = words[i].first;
        sample.entries[i].target = words[i].second;
        sample.entries[i].transcription = words[i].second;
    }
    sample.lastIndex = 1;
    QtPrinter printer;
    const std::string pdf = world.path("fish.pdf");
    printer.setOutputPdf(pdf);
    world.q->platform.printer = &printer;
    printFile(*world.q);
    ASSERT_TRUE(world.messages.shown.empty()) << world.messages.shown[0].text;

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_EQ(text.count(QStringLiteral("fɪʃ")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("fist")), 3) << text.toStdString();
}

TEST(PrintPdf, FileThatCannotBeWrittenIsReported) {
    testing::FakeWorld world;
    QtPrinter printer;
    printer.setOutputPdf(world.path("no/such/folder/sample.pdf"));
    world.q->platform.printer = &printer;
    printFile(*world.q);
    ASSERT_EQ(world.messages.shown.size(), 1u);
    EXPECT_NE(world.messages.shown[0].text.find("no/such/folder/sample.pdf"), std::string::npos)
        << world.messages.shown[0].text;
}

// The words of a small sample, for the tests that look at the file rather than its text.
void putWords(testing::FakeWorld& world) {
    SampleDocument& sample = world.q->sample;
    for (int i = 0; i < 3; ++i)
        sample.entries[static_cast<std::size_t>(i)].gloss = "word" + std::to_string(i + 1);
    sample.lastIndex = 2;
}

std::string pdfInfo(const std::string& pdf) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    if (!pdfinfo.waitForFinished(30000)) return {};
    return pdfinfo.readAllStandardOutput().toStdString();
}

// The PDF is made in a temporary file and replaces the old one only once it is whole: a job
// that cannot be committed leaves the old PDF byte for byte, no temporary beside it, and says
// so. Letter is the paper unless the user chose another in the dialog.
TEST(PrintPdf, OldPdfIsReplacedWholeOrKept) {
    testing::FakeWorld world;
    putWords(world);
    const std::string pdf = world.path("sample.pdf");
    world.write("sample.pdf", "old pdf");
    QtPrinter printer;
    printer.setOutputPdf(pdf);
    world.q->platform.printer = &printer;
    printFile(*world.q);
    ASSERT_TRUE(world.messages.shown.empty()) << world.messages.shown[0].text;
    EXPECT_NE(pdfInfo(pdf).find("(letter)"), std::string::npos) << pdfInfo(pdf);

    // The paper chosen in the dialog is kept.
    printer.setPaper(QPageSize(QPageSize::A4));
    printFile(*world.q);
    ASSERT_TRUE(world.messages.shown.empty()) << world.messages.shown[0].text;
    EXPECT_NE(pdfInfo(pdf).find("(A4)"), std::string::npos) << pdfInfo(pdf);

    // A read-only PDF (refused even for root) stays as it was.
    world.write("locked.pdf", "old pdf");
    QFile::setPermissions(QString::fromStdString(world.path("locked.pdf")),
                          QFileDevice::ReadOwner);
    printer.setOutputPdf(world.path("locked.pdf"));
    printFile(*world.q);
    ASSERT_EQ(world.messages.shown.size(), 1u);
    EXPECT_NE(world.messages.shown[0].text.find("locked.pdf"), std::string::npos);
    EXPECT_NE(world.messages.shown[0].text.find("read-only"), std::string::npos)
        << world.messages.shown[0].text;
    EXPECT_EQ(world.read(world.path("locked.pdf")), "old pdf");
    const QStringList left = QDir(QString::fromStdString(world.path(""))).entryList(
        {QStringLiteral("*.pdf*"), QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, (QStringList{QStringLiteral("locked.pdf"), QStringLiteral("sample.pdf")}));
}

} // namespace
} // namespace quenlith
