/*
 * Tests the comparison window that File > Compare Transcriptions opens: its figures against the
 * command-line agree output, its table of disagreeing words, a double click that moves the main
 * window, and building and saving a consensus. TwoTranscriptions writes both files into a fake
 * world, loads the first straight into the sample and shows the main window on word 0. openCompare
 * queues the second path as the open dialog's answer before choosing the menu item, because the
 * command reads that answer. Save answers, save requests and shown messages are recorded by the
 * fake world, so each test checks files and messages rather than real dialogs.
 */
#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "cli/agree_cli.h"
#include "gui/compare_window.h"
#include "gui/data_entry_window.h"
#include "kt/sample_file.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"
#include "support/two_transcriptions.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <sstream>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// The main window with the first transcription open on its first word; the second beside it.
struct TwoTranscriptions {
    // Both files are written to the fake world so the open dialog can hand back the second and the
    // later checks can read either one; the first is also parsed and loaded directly, with no open
    // command run.
    TwoTranscriptions() {
        firstPath = world.write("first.qen", testing::firstTranscriptionFile());
        secondPath = world.write("second.qen", testing::secondTranscriptionFile());
        const auto file = readSampleFile(testing::firstTranscriptionFile());
        // A constructor cannot use ASSERT_TRUE, which needs a function returning void, so a bad
        // read is only reported here.
        EXPECT_TRUE(file.ok());
        loadSampleInto(world.q->sample, file.value(), {});
        world.q->sample.samplePath = firstPath;
        world.q->sample.sampleTitle = "first";
        // lastIndex is the last valid entry index, so the loop is inclusive; it gives the Gloss
        // combo one row per entry.
        for (int i = 0; i <= world.q->sample.lastIndex; ++i)
            world.q->form.gloss.rows.push_back(
                world.q->sample.entries[static_cast<std::size_t>(i)].gloss);
        window = std::make_unique<DataEntryWindow>(*world.q);
        window->show();
        // showEntry runs inside the window's runHandler, as a window command would, so the form
        // shows word 0 before any test starts.
        window->runHandler([&] { showEntry(*world.q, 0); });
        window->activateWindow();
        // The window must be active for the Alt+F press in openCompare to reach its menu bar.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // File > Compare Transcriptions, chosen with the keyboard; the dialog answers `second`.
    CompareWindow* openCompare() {
        // Queued first: the Compare command asks the fake open dialog for the other file and gets
        // this path.
        world.dialogs.openAnswers.push_back(secondPath);
        QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
        // Alt+F leaves the File menu open as the active popup, and M then picks the Compare item
        // by its accelerator letter.
        QWidget* menu = QApplication::activePopupWidget();
        EXPECT_NE(menu, nullptr);
        // A helper that returns a pointer cannot ASSERT, so it returns null and the caller's
        // ASSERT_NE stops the test.
        if (!menu) return nullptr;
        QTest::keyClick(menu, Qt::Key_M);
        // Null when the command opened no window, which the callers check.
        auto* compare = window->findChild<CompareWindow*>(QStringLiteral("CompareWindow"));
        if (compare) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(compare));
        }
        return compare;
    }

    void click(CompareWindow& compare, const char* button) {
        QTest::mouseClick(find<QPushButton>(compare, button), Qt::LeftButton);
    }

    FakeWorld world;
    std::string firstPath, secondPath;
    std::unique_ptr<DataEntryWindow> window;
};

// Every test reads the disagreement table through this one object name.
QTableWidget& rows(CompareWindow& compare) {
    return *find<QTableWidget>(compare, "disagreements");
}

TEST(CompareWindow, ShowsTheFiguresOfTheCommandLineAndTheWordsThatDisagree) {
    TwoTranscriptions two;
    CompareWindow* compare = two.openCompare();
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(compare->isVisible());

    std::ostringstream out, err;
    // The same two files go through the command-line agree command in CSV. Each percent and
    // agreeing count in the window must appear in that output as a ",value," or ",agreeing," line
    // ending in CR LF, so a figure that differs anywhere fails.
    ASSERT_EQ(runAgreeCommand({"--format", "csv", two.firstPath, two.secondPath}, out, err), 0);
    auto* figures = find<QTableWidget>(*compare, "agreementFigures");
    ASSERT_EQ(figures->rowCount(), 5);
    for (int r = 0; r < figures->rowCount(); ++r) {
        const std::string percent = figures->item(r, 1)->text().toStdString();
        const std::string agreeing = figures->item(r, 2)->text().toStdString();
        SCOPED_TRACE(figures->item(r, 0)->text().toStdString());
        EXPECT_NE(out.str().find(",value," + percent + "\r\n"), std::string::npos);
        EXPECT_NE(out.str().find(",agreeing," + agreeing + "\r\n"), std::string::npos);
    }
    // One figure is fixed so that a window and command line agreeing on a wrong value still fail.
    EXPECT_EQ(figures->item(1, 1)->text(), QStringLiteral("73.3"));

    QTableWidget& words = rows(*compare);
    // Column 1 is the gloss, 2 the first transcription and 3 the second.
    ASSERT_EQ(words.rowCount(), 3);
    EXPECT_EQ(words.item(0, 1)->text(), QStringLiteral("ship"));
    EXPECT_EQ(words.item(0, 2)->text(), QString::fromUtf8("ʃɪp"));
    EXPECT_EQ(words.item(0, 3)->text(), QString::fromUtf8("sɪb"));
    // The places that differ are marked in both transcriptions.
    EXPECT_EQ(words.item(0, 2)->data(Qt::UserRole + 2).toString(),
              QString::fromUtf8("<mark>ʃ</mark>ɪ<mark>p</mark>"));
    // A place the third word lacks in the second transcription is shown as a marked ∅.
    EXPECT_EQ(words.item(2, 3)->data(Qt::UserRole + 2).toString(),
              QString::fromUtf8("<mark>∅</mark>ʌn"));
    // The words listed as not compared are kept apart from the three disagreement rows.
    EXPECT_EQ(find<QListWidget>(*compare, "notCompared")->count(), 2);

    // A double click on a word shows it in the main window.
    QTableWidgetItem* dog = words.item(1, 1);
    // A single click first makes dog's cell current, then the double click shows it. Dog is sample
    // index 3, so the word number shown is 4, one more than the index.
    const QPoint at = words.visualItemRect(dog).center();
    QTest::mouseClick(words.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(words.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(two.world.q->sample.currentIndex, 3);
    EXPECT_EQ(two.world.q->form.wordNumber.text, "4");
}

// The three disagreements are settled in turn by the second's, a typed one and the first's, and
// the consensus is saved to a third file.
TEST(CompareWindow, TheConsensusTakesFirstSecondOrTypedAndIsSavedAsANewSample) {
    TwoTranscriptions two;
    CompareWindow* compare = two.openCompare();
    ASSERT_NE(compare, nullptr);
    const std::string firstBefore = two.world.read(two.firstPath);
    const std::string secondBefore = two.world.read(two.secondPath);

    // ship: the second transcriber's; the table moves on to dog.
    two.click(*compare, "takeSecond");
    // Taking a choice moves the current row on, here from 0 to 1.
    EXPECT_EQ(rows(*compare).currentRow(), 1);
    // dog: neither; a third typed on the phonetic keyboard (the A key enters æ), Enter takes it.
    auto* third = find<QLineEdit>(*compare, "thirdTranscription");
    // The click puts focus in the field, so the keys below go to it.
    QTest::mouseClick(third, Qt::LeftButton);
    QTest::keyClicks(third, QStringLiteral("dAk"));
    EXPECT_EQ(third->text(), QString::fromUtf8("dæk"));
    // Return takes the typed text for dog and moves the row on to 2.
    QTest::keyClick(third, Qt::Key_Return);
    EXPECT_EQ(rows(*compare).currentRow(), 2);
    // sun: the first's, with the keyboard.
    QTest::keyClick(compare, Qt::Key_F, Qt::AltModifier);
    // Column 5 shows each chosen transcription followed by its source in parentheses.
    EXPECT_EQ(rows(*compare).item(0, 5)->text(), QString::fromUtf8("sɪb  (second)"));
    EXPECT_EQ(rows(*compare).item(1, 5)->text(), QString::fromUtf8("dæk  (typed)"));
    EXPECT_EQ(rows(*compare).item(2, 5)->text(), QString::fromUtf8("sʌn  (first)"));

    // The fake save dialog answers with this path once it is asked.
    const std::string consensusPath = two.world.path("consensus.qen");
    two.world.dialogs.saveAnswers.push_back(consensusPath);
    two.click(*compare, "saveConsensus");
    ASSERT_EQ(two.world.dialogs.saveRequests.size(), 1u);
    // The name offered is the sample title followed by " consensus.qen".
    EXPECT_EQ(two.world.dialogs.saveRequests[0].fileName, "first consensus.qen");

    const auto saved = readSampleFile(two.world.read(consensusPath));
    // On a bad read, the count of messages shown is printed.
    ASSERT_TRUE(saved.ok()) << two.world.messages.shown.size() << " messages";
    std::vector<std::string> transcriptions;
    for (const SampleWord& w : saved.value().words)
        transcriptions.push_back(w.transcription);
    // The file keeps the transcriptions in the sample's own codes; the ship, dog and sun rows hold
    // the chosen ones.
    EXPECT_EQ(transcriptions,
              (std::vector<std::string>{"k\xC3p", "sIb", "boUt", "dQk", "s\xC3n", "fIS", "hQt"}));
    // Neither source file is written.
    EXPECT_EQ(two.world.read(two.firstPath), firstBefore);
    EXPECT_EQ(two.world.read(two.secondPath), secondBefore);
    // The sample on show stays the first transcription.
    EXPECT_EQ(two.world.q->sample.entries[1].transcription, "SIp");
    // The main window's sample keeps the first transcription and its path.
    EXPECT_EQ(two.world.q->sample.samplePath, two.firstPath);
}

// Saving over either source file is refused with a message, and so is a save after the sample on
// show has changed since the comparison.
TEST(CompareWindow, NoConsensusOverEitherTranscriptionNorOfAnotherSampleOnShow) {
    TwoTranscriptions two;
    CompareWindow* compare = two.openCompare();
    ASSERT_NE(compare, nullptr);
    two.click(*compare, "takeSecond");
    // Each source path is given as the save answer; the file must be unchanged and one message
    // shown.
    for (const std::string& path : {two.firstPath, two.secondPath}) {
        SCOPED_TRACE(path);
        const std::string before = two.world.read(path);
        two.world.dialogs.saveAnswers.push_back(path);
        // Cleared each turn so the count of 1 covers only this save.
        two.world.messages.shown.clear();
        two.click(*compare, "saveConsensus");
        EXPECT_EQ(two.world.read(path), before);
        ASSERT_EQ(two.world.messages.shown.size(), 1u);
        EXPECT_NE(two.world.messages.shown[0].text.find("is one of the two transcriptions"),
                  std::string::npos);
    }

    // Nor is a consensus made of another sample put on show since the comparison.
    two.world.q->sample.entries[1].transcription = "sIp";
    two.world.messages.shown.clear();
    // No save dialog is asked for at all. One changed transcription in the sample on show is
    // enough for the refusal, which comes before any file name is asked for.
    const std::size_t dialogs = two.world.dialogs.saveRequests.size();
    two.click(*compare, "saveConsensus");
    EXPECT_EQ(two.world.dialogs.saveRequests.size(), dialogs);
    ASSERT_EQ(two.world.messages.shown.size(), 1u);
    EXPECT_NE(two.world.messages.shown[0].text.find("no longer the one compared"),
              std::string::npos);
}

} // namespace
} // namespace quenlith
