/*
 * Drives the main data-entry window and the windows it opens from the keyboard alone, checking
 * where the focus goes after each key. Most cases build a Form, which loads a three-word sample,
 * mirrors it into the window, shows the window active and puts the focus in Gloss. Form's open
 * helper triggers a menu action by object name and then looks up the opened window among the main
 * window's children. The file-dialog case cancels real modal dialogs from a timer. The waveform
 * case builds its own world with a decoder, a sample file and a three-tone recording, chosen
 * through queued fake dialog answers.
 */
#include "app/audio/segments.h"
#include "app/audio/sound_file_decoder.h"
#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "gui/analysis_window.h"
#include "gui/data_entry_window.h"
#include "gui/qt_platform.h"
#include "gui/symbols_key_window.h"
#include "gui/symbols_list_window.h"
#include "gui/waveform_strip_widget.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"
#include "support/recordings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// Key clicks and focus checks go to the active window, so this waits until the window system
// reports the window active. The ASSERT ends only this helper when it fails; gtest still records
// the failure.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A sample of three words shown in the main window, the keyboard in Gloss.
struct Form {
    // The drop-down rows are filled after loading: Gloss lists all three glosses and Transcription
    // only two forms. mirror() must follow these model changes, or the combo boxes would show the
    // earlier state.
    Form() {
        testing::loadSample(q,
                            {testing::word("cat", "kQt", "kQt"), testing::word("pig", "pIg", "bIg"),
                             testing::word("dog", "dOg", "dOd")});
        q.form.gloss.rows = {"cat", "pig", "dog"};
        q.form.transcription.rows = {"bIg", "pIg"};
        window.mirror();
        showActive(window);
        box("Gloss")->setFocus();
    }
    QComboBox* box(const char* name) { return find<QComboBox>(window, name); }
    // findChild searches recursively, so the opened window is found only if it is parented to the
    // main window. Returns nullptr if no such window was made, and every caller checks that with
    // ASSERT_NE.
    template <class W> W* open(const char* command, const char* name) {
        window.findChild<QAction*>(QString::fromLatin1(command))->trigger();
        auto* opened = window.findChild<W*>(QString::fromLatin1(name));
        if (opened) {
            opened->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(opened));
        }
        return opened;
    }

    FakeWorld world;
    Quenlith& q = *world.q;
    DataEntryWindow window{q};
};

// F4 opens the list of every field, Gloss and Transcription too, where Alt+Down goes to the
// next word; the audio keys set to F4 keep it.
TEST(KeyboardReach, F4OpensTheListOfAField) {
    Form f;
    for (const char* name : {"Gloss", "Transcription"}) {
        SCOPED_TRACE(name);
        QComboBox* box = f.box(name);
        box->setFocus();
        // The open list is seen as the combo box's popup view being visible; Escape sent to that
        // view closes it.
        QTest::keyClick(box, Qt::Key_F4);
        EXPECT_TRUE(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Escape);
        EXPECT_FALSE(box->view()->isVisible());
    }
    QComboBox* gloss = f.box("Gloss");
    gloss->setFocus();
    // On this field Alt+Down moves to the next word instead of opening the list, so the list stays
    // closed and the current index becomes 1.
    QTest::keyClick(gloss, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(gloss->view()->isVisible());
    EXPECT_EQ(f.q.sample.currentIndex, 1);

    // Once the play key is F4, F4 belongs to the audio command and no longer opens the list.
    f.q.config.playKey = 115; // F4
    gloss->setFocus();
    QTest::keyClick(gloss, Qt::Key_F4);
    EXPECT_FALSE(gloss->view()->isVisible());
}

// Tab goes on past every table and list; the arrow keys move inside them.
TEST(KeyboardReach, TabLeavesEveryTableAndReachesTheErrorPatterns) {
    Form f;
    auto* table = f.open<QWidget>("SampleTable", "SampleTableWindow");
    ASSERT_NE(table, nullptr);
    auto* words = find<QTableView>(*table, "SampleTable");
    words->setFocus();
    // Tab must leave the word table, yet the focus must stay inside the table's own window.
    QTest::keyClick(words, Qt::Key_Tab);
    EXPECT_NE(table->focusWidget(), words);
    EXPECT_TRUE(table->isAncestorOf(table->focusWidget()));

    auto* analysis = f.open<AnalysisWindow>("AnalyseSample", "AnalysisWindow");
    ASSERT_NE(analysis, nullptr);
    find<QWidget>(*analysis, "summary")->setFocus();
    std::vector<QString> visited;
    // Records each focused widget's name and stops at patterns. The cap of 12 presses ends the
    // loop if the Tab chain cycles without reaching patterns, and a null focus widget also ends
    // it.
    for (int i = 0; i < 12 && analysis->focusWidget(); ++i) {
        visited.push_back(analysis->focusWidget()->objectName());
        if (visited.back() == QStringLiteral("patterns")) break;
        QTest::keyClick(analysis->focusWidget(), Qt::Key_Tab);
    }
    ASSERT_FALSE(visited.empty());
    EXPECT_EQ(visited.back(), QStringLiteral("patterns"));
    EXPECT_EQ(visited.front(), QStringLiteral("summary"));
    // More than one entry shows that at least one Tab really moved the focus.
    EXPECT_GT(visited.size(), 1U);
    // From the position table on to the buttons.
    auto* accuracy = find<QWidget>(*analysis, "positionAccuracy");
    accuracy->setFocus();
    QTest::keyClick(accuracy, Qt::Key_Tab);
    EXPECT_NE(analysis->focusWidget(), accuracy);
    // Tab leaves each item view because tab key navigation is off; with it on, Tab would step
    // through the cells.
    for (QAbstractItemView* view : analysis->findChildren<QAbstractItemView*>())
        EXPECT_FALSE(view->tabKeyNavigation()) << view->objectName().toStdString();
}

// Escape closes the secondary windows as it does a dialog; the symbols key remembers it.
TEST(KeyboardReach, EscapeClosesTheSecondaryWindows) {
    Form f;
    const std::pair<const char*, const char*> windows[] = {{"SampleTable", "SampleTableWindow"},
                                                           {"AnalyseSample", "AnalysisWindow"},
                                                           {"SymbolsList", "SymbolsList"},
                                                           {"SymbolsKey", "PhonSym"}};
    for (const auto& [command, name] : windows) {
        SCOPED_TRACE(name);
        QWidget* window = f.open<QWidget>(command, name);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        // Escape goes to the focused widget if the window has one, otherwise to the window itself.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_FALSE(f.q.symbolsKey.smallVisible);
}

// After a file dialog, cancelled or not, the keyboard is back in the field it left.
TEST(KeyboardReach, TheFocusComesBackAfterAFileDialog) {
    Form f;
    QComboBox* target = f.box("Target");
    target->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), target);
    // These are the real Qt dialogs, not the world's fakes, so the focus handling around an actual
    // modal dialog is exercised.
    QtFileDialogs dialogs;
    dialogs.setParent(&f.window);
    for (int i = 0; i < 2; ++i) {
        // openFile and saveFile block inside a modal dialog, so the cancel is queued beforehand:
        // after 200 ms the active modal dialog is rejected, as a Cancel press would do.
        QTimer::singleShot(200, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        FileDialogRequest request;
        request.title = "Open Audio File";
        request.initialFolder = f.world.path("");
        request.filter = "Audio Files (*.wav)|*.wav";
        // The first pass opens and the second saves; a rejected dialog yields an empty path either
        // way.
        const std::string chosen = i == 0 ? dialogs.openFile(request) : dialogs.saveFile(request);
        EXPECT_TRUE(chosen.empty());
        // The focus returns through events after the dialog closes, hence the wait rather than an
        // immediate check.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == target; }));
    }
}

// A menu chosen by Alt while another window was active leaves the main window's menu bar
// holding the focus; once the window it opened closes, the keyboard is back in the field.
TEST(KeyboardReach, TheKeyboardComesBackToTheFieldWhenASecondaryWindowCloses) {
    Form f;
    QComboBox* target = f.box("Target");
    target->setFocus();
    auto* analysis = f.open<AnalysisWindow>("AnalyseSample", "AnalysisWindow");
    ASSERT_NE(analysis, nullptr);
    // The main window becomes active again while the analysis window is still open, and its menu
    // bar takes the focus, as after choosing a menu with Alt.
    showActive(f.window);
    f.window.menuBar()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.window.menuBar());
    analysis->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == target; }, 2000));
}

// A sample file with CRLF line ends: header lines, a run of kMaxEntries spaces, then three
// comma-separated word lines.
const std::string kSample = "111\r\n111\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\n"
                            "Quenlith\r\n" +
                            std::string(kMaxEntries, ' ') +
                            "\r\nir\r\n\r\n"
                            "cat,kat,kat,\r\ndog,dog,dOg,\r\nfish,fiS,fis,\r\n";

// The waveform strip is reached by Tab and worked by keys: a stretch selected with
// Shift+Right, zoomed with +, made the word's segment with F9, and said in words.
TEST(KeyboardReach, TheWaveformIsWorkedByKeys) {
    FakeWorld world;
    Quenlith& q = *world.q;
    world.useKtFolder();
    SoundFileDecoder decoder;
    q.audio.decoder = &decoder;
    world.audio.lengthMs = 4000;
    const std::string sample = world.write("data/kim.qen", kSample);
    const std::string recording = world.path("data/rec.wav");
    ASSERT_TRUE(testing::writeThreeTones(world.path("data/"), recording, "0.4"));
    DataEntryWindow window(q);
    showActive(window);
    // The fake open dialog answers from a queue, so each answer is pushed before the action that
    // asks for a file.
    world.dialogs.openAnswers.push_back(sample);
    window.findChild<QAction*>(QStringLiteral("SelectDataFile"))->trigger();
    world.dialogs.openAnswers.push_back(recording);
    window.findChild<QAction*>(QStringLiteral("SelectAudioFile"))->trigger();
    auto* strip = find<WaveformStrip>(window, "waveform");
    ASSERT_TRUE(strip->isVisible());

    find<QComboBox>(window, "remarkfield")->setFocus();
    // At most 30 Tab presses, so a chain that never reaches the strip ends the loop and the ASSERT
    // reports it.
    for (int i = 0; i < 30 && QApplication::focusWidget() != strip; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), strip);

    // Home first gives a known view showing the whole recording, and + then narrows it.
    QTest::keyClick(strip, Qt::Key_Home);
    const double whole = strip->view().visibleMs();
    QTest::keyClick(strip, Qt::Key_Plus);
    EXPECT_LT(strip->view().visibleMs(), whole);
    // The cursor keys move by a twentieth of the visible span, rounded to whole milliseconds. If
    // the zoomed view showed 2000 ms, step would be 100: Right puts the cursor at 100, and two
    // Shift+Right presses select 100 to 300 ms.
    const long long step = std::llround(strip->view().visibleMs() / 20);
    QTest::keyClick(strip, Qt::Key_Right);
    QTest::keyClick(strip, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(strip, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(q.audio.selection);
    EXPECT_EQ(q.audio.selection->startMs, step);
    EXPECT_EQ(q.audio.selection->endMs, 3 * step);
    EXPECT_TRUE(strip->accessibleDescription().contains(QStringLiteral("selection from")))
        << strip->accessibleDescription().toStdString();

    // F9 stores the selection as the segment of the current word's entry.
    QTest::keyClick(strip, Qt::Key_F9);
    const auto& segment = q.sample.entries[static_cast<std::size_t>(q.sample.currentIndex)].segment;
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->startMs, step);
    EXPECT_EQ(segment->endMs, 3 * step);
    EXPECT_TRUE(strip->accessibleDescription().contains(QStringLiteral("word 1 from")))
        << strip->accessibleDescription().toStdString();
    // Minus undoes the single zoom step, so the visible length is again exactly the one measured
    // after Home.
    QTest::keyClick(strip, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(strip->view().visibleMs(), whole);
}

} // namespace
} // namespace quenlith
