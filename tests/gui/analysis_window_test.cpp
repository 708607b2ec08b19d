/*
 * Drives the analysis window over the demo sample as a user would. Opened from the Actions menu
 * with the keyboard, the window must show the same summary figures as quenlith-cli analyse on the
 * same file, and it must draw the consonant chart. Its error patterns and per-measure word lists
 * must follow words as they are stored. Leave-out codes must be remembered and must give the
 * command line's figures, a double click or Enter must bring a word into the main window, and the
 * window must save as HTML and PDF and print. summaryOf, patternItem and measureWord read the
 * window's tables and trees by key or text.
 */
#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "cli/analysis_cli.h"
#include "core/file_util.h"
#include "gui/analysis_window.h"
#include "gui/data_entry_window.h"
#include "kt/sample_file.h"
#include "support/demo_window.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

const std::string kDemo = std::string(QUENLITH_SOURCE_DIR) + "/data/samples/kim-screen.qen";

// The demo's main window, its Gloss list holding the sample's words.
struct DemoWindow : testing::DemoWindow {
    // lastIndex is the index of the last word, hence <=; the Gloss list is filled before show so
    // that the main window's Gloss box starts out holding every word.
    DemoWindow() {
        for (int i = 0; i <= world.q->sample.lastIndex; ++i)
            world.q->form.gloss.rows.push_back(
                world.q->sample.entries[static_cast<std::size_t>(i)].gloss);
        show();
    }

    // Actions > Analyse Sample, chosen with the keyboard.
    AnalysisWindow* openAnalysis() {
        // Alt+T opens the Actions menu by its mnemonic and Y picks Analyse Sample; with no popup
        // the test fails here and null goes back to the callers' ASSERT_NE.
        QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        QTest::keyClick(menu, Qt::Key_Y);
        return window->findChild<AnalysisWindow*>(QStringLiteral("AnalysisWindow"));
    }
};

std::map<std::string, std::string> summaryOf(AnalysisWindow& analysis) {
    std::map<std::string, std::string> values;
    auto* table = find<QTableWidget>(analysis, "summary");
    // Column 1's UserRole holds the measure's key, such as "pcc", and its text holds the shown
    // value; keying the map this way makes it directly comparable with the command line's rows.
    for (int r = 0; r < table->rowCount(); ++r)
        values[table->item(r, 1)->data(Qt::UserRole).toString().toStdString()] =
            table->item(r, 1)->text().toStdString();
    return values;
}

QTreeWidgetItem* patternItem(AnalysisWindow& analysis, const char* label) {
    auto* tree = find<QTreeWidget>(analysis, "patterns");
    // findItems matches in column 0; null is returned when no pattern has the label.
    const auto items = tree->findItems(QString::fromUtf8(label), Qt::MatchExactly);
    return items.isEmpty() ? nullptr : items[0];
}

TEST(AnalysisWindow, OpensFromTheActionsMenuWithTheFiguresOfTheCommandLine) {
    DemoWindow demo;
    AnalysisWindow* analysis = demo.openAnalysis();
    ASSERT_NE(analysis, nullptr);
    EXPECT_TRUE(analysis->isVisible());
    EXPECT_FALSE(analysis->isModal());

    // quenlith-cli analyse on the same file prints the same figures.
    std::ostringstream out, err;
    ASSERT_EQ(runAnalyseCommand({"--format", "csv", kDemo}, out, err), 0);
    std::map<std::string, std::string> cli;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // Only rows like "summary,pcc,value,86.0" are taken; other sections and other columns of a
        // summary are skipped.
        if (line.rfind("summary,", 0) != 0 || line.find(",value,") == std::string::npos) continue;
        // first is the index just past the first comma and second is the next comma, so the key is
        // the second field: "pcc" in "summary,pcc,value,86.0".
        const auto first = line.find(',') + 1, second = line.find(',', first);
        // The value runs from past the last comma to one short of the end, which drops the \r that
        // getline leaves from CRLF line ends: "86.0\r" becomes "86.0".
        cli[line.substr(first, second - first)] =
            line.substr(line.rfind(',') + 1, line.size() - line.rfind(',') - 2);
    }
    // Eleven summary measures; a change in the parsing above that lost rows would show here before
    // the comparison.
    ASSERT_EQ(cli.size(), 11u);
    EXPECT_EQ(summaryOf(*analysis), cli);
    EXPECT_EQ(summaryOf(*analysis)["pcc"], "86.0");

    // The chart: IPA in Doulos SIL, cells of sounds produced shaded, the others white.
    auto* chart = find<QTableWidget>(*analysis, "consonantChart");
    QTableWidgetItem* p = nullptr;
    QTableWidgetItem* phi = nullptr;
    // Every cell is scanned because the chart's layout is not fixed here; a produced sound's cell
    // reads its symbol, a newline and a count, while the other symbol's cell holds the symbol
    // alone.
    for (int r = 0; r < chart->rowCount(); ++r)
        for (int c = 0; c < chart->columnCount(); ++c)
            if (QTableWidgetItem* item = chart->item(r, c)) {
                if (item->text().startsWith(QStringLiteral("p\n"))) p = item;
                if (item->text() == QStringLiteral("\u0278")) phi = item;
            }
    ASSERT_TRUE(p && phi);
    EXPECT_EQ(p->text(), QStringLiteral("p\n6"));
    EXPECT_EQ(p->font().family(), QStringLiteral("Doulos SIL"));
    EXPECT_NE(p->background().color(), QColor(Qt::white));
    EXPECT_EQ(phi->background().color(), QColor(Qt::white));
    // b must sit in the very next column to p's right, in the same row.
    EXPECT_LT(p->column(), chart->item(p->row(), p->column() + 1)->column()) << "b to its right";
    EXPECT_TRUE(chart->item(p->row(), p->column() + 1)->text().startsWith(QStringLiteral("b\n")));

    // Escape reaches the window only when it is active, and Escape hides it.
    analysis->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(analysis));
    QTest::keyClick(analysis, Qt::Key_Escape);
    EXPECT_FALSE(analysis->isVisible());
}

TEST(AnalysisWindow, FollowsTheWordsAsTheyAreStored) {
    DemoWindow demo;
    AnalysisWindow* analysis = demo.openAnalysis();
    ASSERT_NE(analysis, nullptr);
    ASSERT_EQ(patternItem(*analysis, "final devoicing")->childCount(), 0);

    // Word 1, pig, said as pɪk: End, Backspace, k, Enter in the Transcription field.
    auto* transcription = find<QComboBox>(*demo.window, "Transcription");
    // The click gives the line edit focus; End and Backspace remove the final g, and the k typed
    // after it is only in the field until Return stores it.
    QTest::mouseClick(transcription->lineEdit(), Qt::LeftButton);
    QTest::keyClick(transcription->lineEdit(), Qt::Key_End);
    QTest::keyClick(transcription->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(transcription->lineEdit(), QStringLiteral("k"));
    EXPECT_EQ(summaryOf(*analysis)["pcc"], "86.0") << "nothing stored yet";
    QTest::keyClick(transcription->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(demo.world.q->sample.entries[0].transcription, "pIk");

    // One consonant of pig is now wrong: 92/107 = 86.0 drops to 91/107 = 85.0.
    EXPECT_EQ(summaryOf(*analysis)["pcc"], "85.0"); // 91/107
    QTreeWidgetItem* devoicing = patternItem(*analysis, "final devoicing");
    ASSERT_EQ(devoicing->childCount(), 1);
    EXPECT_EQ(devoicing->child(0)->text(0), QStringLiteral("word 1: pig"));
    // Column 3 shows the target and the transcription in IPA, joined by an arrow.
    EXPECT_EQ(devoicing->child(0)->text(3), QStringLiteral("p\u026A\u0261 \u2192 p\u026Ak"));
}

// A command brings up to date only what it changed: a key typed into Remark leaves the
// analysis as it is, though the word on show was changed beside it; storing the word with
// Enter brings the analysis in line.
TEST(AnalysisWindow, AKeystrokeInRemarkLeavesItAsItIs) {
    DemoWindow demo;
    AnalysisWindow* analysis = demo.openAnalysis();
    ASSERT_NE(analysis, nullptr);
    ASSERT_EQ(summaryOf(*analysis)["pcc"], "86.0");
    // Word 1, pig, said as pɪk: in the form and in the sample, unseen by the window.
    Quenlith& q = *demo.world.q;
    // Both the form and the sample are changed directly, so no command tells the window about it;
    // only a command that stores a word brings it in line.
    q.form.transcription.text = "pIk";
    q.sample.entries[0].transcription = "pIk";

    auto* remark = find<QComboBox>(*demo.window, "remarkfield");
    QTest::mouseClick(remark->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(remark->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(q.form.remark.text, "x");
    EXPECT_EQ(summaryOf(*analysis)["pcc"], "86.0") << "a keystroke rebuilt the analysis";

    // Return stores the word and moves on to word 2 (index 1); the rebuild then picks up word 1's
    // changed transcription.
    QTest::keyClick(remark->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(q.sample.currentIndex, 1);
    EXPECT_EQ(summaryOf(*analysis)["pcc"], "85.0");
}

TEST(AnalysisWindow, DoubleClickOnAPatternsWordShowsItInTheMainWindow) {
    DemoWindow demo;
    AnalysisWindow* analysis = demo.openAnalysis();
    ASSERT_NE(analysis, nullptr);
    QTreeWidgetItem* gliding = patternItem(*analysis, "gliding");
    ASSERT_NE(gliding, nullptr);
    ASSERT_EQ(gliding->childCount(), 3);
    QTreeWidgetItem* leaf = gliding->child(0);
    EXPECT_EQ(leaf->text(0), QStringLiteral("word 22: leaf"));

    auto* tree = find<QTreeWidget>(*analysis, "patterns");
    // The item is scrolled into view so that its rectangle is on screen; the single click selects
    // it before the double click.
    tree->scrollToItem(leaf);
    const QPoint at = tree->visualItemRect(leaf).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    // Word numbers shown to the user count from 1, so word 22 is currentIndex 21.
    EXPECT_EQ(find<QLineEdit>(*demo.window, "WordNumber")->text(), QStringLiteral("22"));
    EXPECT_EQ(find<QComboBox>(*demo.window, "Gloss")->currentText(), QStringLiteral("leaf"));
    EXPECT_EQ(demo.world.q->sample.currentIndex, 21);

    // Enter on a word does the same, for the keyboard.
    QTreeWidgetItem* rabbit = gliding->child(1);
    tree->setFocus();
    tree->setCurrentItem(rabbit);
    // Enter on the current item does what a double click does; the second gliding word is word 23,
    // index 22.
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(demo.world.q->sample.currentIndex, 22);
}

// Double-clicks the summary row of a measure, as the user does.
void doubleClickMeasure(AnalysisWindow& analysis, const char* key) {
    auto* table = find<QTableWidget>(analysis, "summary");
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 1)->data(Qt::UserRole).toString() == QString::fromLatin1(key)) {
            const QPoint at = table->visualItemRect(table->item(r, 0)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents(); // the list's tab comes to the front
            return;
        }
    // Reached only when no row carries the key; the caller goes on with the tree as it was.
    ADD_FAILURE() << "no measure " << key;
}

QTreeWidgetItem* measureWord(AnalysisWindow& analysis, int number) {
    auto* tree = find<QTreeWidget>(analysis, "measureWords");
    // The word number is in column 0 of each row.
    const auto items = tree->findItems(QString::number(number), Qt::MatchExactly, 0);
    return items.isEmpty() ? nullptr : items[0];
}

TEST(AnalysisWindow, DoubleClickOnAMeasureListsTheWordsBehindItsCount) {
    DemoWindow demo;
    AnalysisWindow* analysis = demo.openAnalysis();
    ASSERT_NE(analysis, nullptr);
    auto* tree = find<QTreeWidget>(*analysis, "measureWords");
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // The word list stays empty and hidden until a measure is double-clicked, because the error
    // patterns' tab is in front.
    EXPECT_FALSE(tree->isVisible()) << "the error patterns are in front";

    // PCC: every word has consonants; their shares add up to 92/107. Cookie kʊki → tʊti: 0/2.
    doubleClickMeasure(*analysis, "pcc");
    // One row per word with consonants: 41 rows whose col 2 shares are "hits/total"; a missing
    // part reads as 0 through value and toInt.
    ASSERT_EQ(tree->topLevelItemCount(), 41);
    EXPECT_TRUE(tree->isVisible());
    int hits = 0, total = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QStringList share = tree->topLevelItem(i)->text(2).split(QLatin1Char('/'));
        hits += share.value(0).toInt();
        total += share.value(1).toInt();
    }
    EXPECT_EQ(hits, 92);
    EXPECT_EQ(total, 107);
    QTreeWidgetItem* cookie = measureWord(*analysis, 9);
    ASSERT_NE(cookie, nullptr);
    EXPECT_EQ(cookie->text(1), QStringLiteral("cookie"));
    EXPECT_EQ(cookie->text(2), QStringLiteral("0/2"));
    // Column 3 spells each consonant as target→said, with vowels between them left as they are.
    EXPECT_EQ(cookie->text(3), QStringLiteral("k\u2192t \u028A k\u2192t i"));

    // PVC: yellow jɛloʊ → lɛloʊ has two vowels, oʊ one of them, both right.
    doubleClickMeasure(*analysis, "pvc");
    QTreeWidgetItem* yellow = measureWord(*analysis, 12);
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(yellow->text(2), QStringLiteral("2/2"));

    // A listed word shows in the main window on a double click.
    tree->scrollToItem(yellow);
    const QPoint at = tree->visualItemRect(yellow).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    // Word 12 is index 11.
    EXPECT_EQ(demo.world.q->sample.currentIndex, 11);
    EXPECT_EQ(find<QComboBox>(*demo.window, "Gloss")->currentText(), QStringLiteral("yellow"));
}

TEST(AnalysisWindow, LeaveOutCodesAreSetInTheWindowAsOnTheCommandLine) {
    DemoWindow demo;
    AnalysisWindow* analysis = demo.openAnalysis();
    ASSERT_NE(analysis, nullptr);
    auto* codes = find<QLineEdit>(*analysis, "leaveOutCodes");
    // The window starts with UGNX, the codes left out when nothing else was remembered.
    EXPECT_EQ(codes->text(), QStringLiteral("UGNX"));

    // The demo codes sun (15) and ring (25) I, Imitated. Leaving them out takes s→t and r→w
    // with their right n and ŋ: PCC (92 - 2)/(107 - 4) = 90/103 = 87.4.
    QApplication::setActiveWindow(analysis);
    ASSERT_TRUE(QTest::qWaitForWindowActive(analysis));
    auto* summaryTable = find<QTableWidget>(*analysis, "summary");
    // Clicking a summary cell puts the focus inside this window, so the Alt+L mnemonic resolves
    // here and moves the focus to the codes field.
    QTest::mouseClick(summaryTable->viewport(), Qt::LeftButton, {},
                      summaryTable->visualItemRect(summaryTable->item(0, 0)).center());
    ASSERT_TRUE(summaryTable->hasFocus());
    QTest::keyClick(summaryTable, Qt::Key_L, Qt::AltModifier); // the label's mnemonic
    ASSERT_TRUE(codes->hasFocus());
    QTest::keyClick(codes, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(codes, QStringLiteral("I"));
    QTest::keyClick(codes, Qt::Key_Return);
    EXPECT_EQ(analysis->leaveOutCodes(), "I");
    // Remembered: the next analysis window starts with the same codes.
    EXPECT_EQ(demo.world.q->preferences.analysisLeaveOutCodes, "I");
    // A window built fresh reads the codes back from preferences, so the setting outlives this
    // window.
    EXPECT_EQ(AnalysisWindow(*demo.world.q, nullptr, {}).leaveOutCodes(), "I");
    const auto summary = summaryOf(*analysis);
    EXPECT_EQ(summary.at("pcc"), "87.4");
    EXPECT_EQ(summary.at("words_left_out"), "2");

    // The left-out words are listed with their reason.
    doubleClickMeasure(*analysis, "words_left_out");
    auto* tree = find<QTreeWidget>(*analysis, "measureWords");
    // The two left-out words are listed in word order: sun (15) and then ring (25).
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(1), QStringLiteral("sun"));
    EXPECT_EQ(tree->topLevelItem(0)->text(2), QStringLiteral("coded I"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("25"));

    // The command line with the same codes gives the same figures.
    std::ostringstream out, err;
    ASSERT_EQ(runAnalyseCommand({"--format", "csv", "--leave-out-codes", "I", kDemo}, out, err), 0);
    // The CSV output ends its lines with \r\n, so the whole row is matched with its line end.
    EXPECT_NE(out.str().find("summary,pcc,value,87.4\r\n"), std::string::npos);
    EXPECT_NE(out.str().find("summary,words_left_out,value,2\r\n"), std::string::npos);
}

TEST(AnalysisWindow, SavesAsHtmlAndPdf) {
    DemoWindow demo;
    AnalysisWindow* analysis = demo.openAnalysis();
    ASSERT_NE(analysis, nullptr);
    const std::string html = demo.world.path("out/report.html");
    const std::string pdf = demo.world.path("out/report.pdf");
    // Writing a file into out/ creates that folder, so both saves below can succeed.
    demo.world.write("out/.keep", "");
    // The fake dialogs answer the save requests in order: first the HTML path, then the PDF path.
    demo.world.dialogs.saveAnswers = {html, pdf};

    QTest::mouseClick(find<QPushButton>(*analysis, "saveHtml"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(*analysis, "savePdf"), Qt::LeftButton);
    ASSERT_EQ(demo.world.dialogs.saveRequests.size(), 2u);
    // The suggested name is the sample file's base name followed by " analysis.html".
    EXPECT_EQ(demo.world.dialogs.saveRequests[0].fileName, "kim-screen analysis.html");
    EXPECT_EQ(demo.world.dialogs.saveRequests[1].filter, "PDF Files (*.pdf)|*.pdf");
    EXPECT_TRUE(demo.world.messages.shown.empty());

    const std::string page = demo.world.read(html);
    EXPECT_NE(page.find("<td class=\"num\">86.0</td>"), std::string::npos);
    EXPECT_NE(page.find("Doulos SIL"), std::string::npos);

    // pdftotext must be installed for this check; the "-" argument sends the text to standard
    // output, and the process gets up to 30 seconds.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    ASSERT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("86.0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("weak syllable deletion")));

    // A folder that cannot be written is reported with the file's name; nothing is claimed.
    demo.world.dialogs.saveAnswers = {demo.world.path("missing/folder/report.html")};
    QTest::mouseClick(find<QPushButton>(*analysis, "saveHtml"), Qt::LeftButton);
    ASSERT_EQ(demo.world.messages.shown.size(), 1u);
    EXPECT_NE(demo.world.messages.shown[0].text.find("missing/folder/report.html"),
              std::string::npos);
}

// Print asks for the printer first; cancelling prints nothing and leaves the window as it was.
TEST(AnalysisWindow, PrintAsksForAPrinter) {
    DemoWindow demo;
    AnalysisWindow* analysis = demo.openAnalysis();
    ASSERT_NE(analysis, nullptr);
    QString title;
    // The print dialog runs its own event loop inside the click, so a 50 ms timer keeps polling
    // for the modal dialog, records its title and rejects it, which lets the click return.
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            dialog->reject();
            poll.stop();
        }
    });
    poll.start();
    QTest::mouseClick(find<QPushButton>(*analysis, "printAnalysis"), Qt::LeftButton);
    // Stops the timer as well when no dialog ever came up.
    poll.stop();
    EXPECT_EQ(title, QStringLiteral("Print Analysis"));
    EXPECT_TRUE(analysis->isVisible());
}

} // namespace
} // namespace quenlith
