// The main window driven as a user drives it: real key and mouse events on the real widgets.
// Each test states what the user would see go wrong if Qt's own habits got past the handlers.

#include "app/audio/audio_review.h"
#include "app/quenlith.h"
#include "gui/data_entry_window.h"
#include "gui/qt_platform.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;
using testing::loadSample;
using testing::numberedWords;

QWidget* helpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"helpViewer") return w;
    return nullptr;
}

std::string fixture(const char* name) {
    std::ifstream in(std::string(QUENLITH_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The window as the program builds it, with the real waits; the other facilities are fakes.
struct Scene {
    Scene() {
        world.q->platform.waiter = &waiter;
        window = std::make_unique<DataEntryWindow>(q, waiter);
        q.platform.windows = window.get();
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    void load(const std::vector<WordEntry>& words, int shown = 0) {
        loadSample(q, words, shown);
        window->mirror();
    }
    QComboBox* box(const char* name) { return find<QComboBox>(*window, name); }
    // A click into the field's text, as the user moves into it.
    void clickInto(const char* name) {
        QLineEdit* edit = box(name)->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        edit->setFocus(Qt::MouseFocusReason);
    }
    void key(const char* name, Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(box(name), k, mods);
    }
    void type(const char* name, const char* text) {
        QTest::keyClicks(box(name), QString::fromUtf8(text));
    }
    void click(const char* button) {
        auto* b = find<QPushButton>(*window, button);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    QAction* command(const char* name) {
        return window->findChild<QAction*>(QString::fromUtf8(name));
    }
    // A menu item chosen with the mouse: the menu bar, then the item in the open menu.
    void choose(const char* menuName, const char* item) {
        QMenuBar* bar = window->menuBar();
        auto* menu = window->findChild<QMenu*>(QString::fromUtf8(menuName));
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        if (!menu->isVisible()) return;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command(item)).center());
    }
    // A top-level item of the menu bar, clicked.
    void chooseTop(const char* item) {
        QMenuBar* bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(command(item)).center());
    }
    // Runs `during` inside the next wait, as keys and clicks arriving while it lasts.
    void duringNextWait(std::function<void()> during) {
        QTimer::singleShot(0, window.get(), std::move(during));
    }

    FakeWorld world;
    QtWaiter waiter;
    Quenlith& q = *world.q;
    std::unique_ptr<DataEntryWindow> window;
};

class EntryWindow : public ::testing::Test, public Scene {};

// Typing a Gloss or a code that another row begins with, or equals, stays what was typed: no
// completion, and leaving the field is no pick from the list.
TEST_F(EntryWindow, TypedTextIsNeitherCompletedNorTakenAsAPick) {
    q.tables.codeTable = {{"P", "Problem"}, {"I", "Imitated"}};
    q.form.code.rows = {"Problem", "Imitated"};
    load(numberedWords(4), 2);
    clickInto("Gloss");
    key("Gloss", Qt::Key_A, Qt::ControlModifier);
    type("Gloss", "w");
    EXPECT_EQ(box("Gloss")->currentText(), QStringLiteral("w"));
    type("Gloss", "1");
    key("Gloss", Qt::Key_Tab);
    EXPECT_EQ(q.sample.currentIndex, 2) << "leaving the Gloss jumped to the word it matches";
    EXPECT_EQ(q.form.gloss.text, "w1");
    EXPECT_EQ(q.sample.entries[0].target, "t1");

    // "Pr" is not completed to "Problem"; it is no listed code either, so it is refused and
    // the word keeps its code.
    clickInto("code");
    type("code", "Pr");
    EXPECT_EQ(box("code")->currentText(), QStringLiteral("Pr"));
    key("code", Qt::Key_Return);
    EXPECT_EQ(q.sample.entries[2].code, "");
    EXPECT_NE(world.messages.texts().back().find("Problem"), std::string::npos)
        << "the refusal lists the codes";
}

// Opening the Gloss list and closing it with Escape, right after a sample is opened or
// started, leaves the fields typed into.
TEST(EntryWindowGlossList, OpeningAndClosingItKeepsTheOtherFields) {
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "after Open" : "after New");
        Scene scene;
        if (opened) {
            scene.world.dialogs.openAnswers = {
                scene.world.write("a.qen", fixture("sample_worked_example.qen"))};
            scene.clickInto("Gloss");
            scene.key("Gloss", Qt::Key_O, Qt::ControlModifier);
            scene.click("downarrow");
            ASSERT_EQ(scene.q.form.gloss.text, "dog");
            // An edited Gloss changes its row in the list, which is then rebuilt.
            scene.clickInto("Gloss");
            scene.key("Gloss", Qt::Key_End);
            scene.type("Gloss", "s");
        } else {
            scene.load(numberedWords(3), 1);
            scene.choose("File", "New");
            ASSERT_EQ(scene.q.form.caption, "Quenlith - Untitled");
        }
        scene.clickInto("Target");
        scene.key("Target", Qt::Key_End);
        scene.type("Target", "s");
        scene.clickInto("code");
        scene.type("code", "x");
        scene.clickInto("remarkfield");
        scene.type("remarkfield", "noisy");
        const DataEntryForm before = scene.q.form;
        const QString targetShown = scene.box("Target")->currentText();

        // The click on the arrow puts the focus in the Gloss, and the open list takes it.
        QComboBox* gloss = scene.box("Gloss");
        scene.clickInto("Gloss");
        QTest::mouseClick(gloss, Qt::LeftButton, {},
                          QPoint(gloss->width() - 6, gloss->height() / 2));
        ASSERT_TRUE(gloss->view()->isVisible());
        QTest::keyClick(gloss->view(), Qt::Key_Escape);
        QApplication::processEvents();

        EXPECT_EQ(scene.q.form.target.text, before.target.text);
        EXPECT_EQ(scene.q.form.code.text, before.code.text);
        EXPECT_EQ(scene.q.form.remark.text, before.remark.text);
        EXPECT_EQ(scene.box("Target")->currentText(), targetShown);
        EXPECT_EQ(scene.box("remarkfield")->currentText(), fromBytes(before.remark.text));
        EXPECT_EQ(scene.q.form.gloss.text, before.gloss.text);

        // A row really chosen in the open list (keys there; a click is the same choice) still
        // shows that word.
        if (!opened) continue;
        QTest::mouseClick(gloss, Qt::LeftButton, {},
                          QPoint(gloss->width() - 6, gloss->height() / 2));
        ASSERT_TRUE(gloss->view()->isVisible());
        QAbstractItemView* list = gloss->view();
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(scene.q.sample.currentIndex, 0);
        EXPECT_EQ(scene.q.form.gloss.text, "cat");
        EXPECT_EQ(scene.q.sample.entries[1].target, before.target.text)
            << "the word left keeps its edits";
    }
}

// A click on a button leaves the keyboard focus in the field; the command still treats the
// field as left, so the next keys go where the user was typing.
TEST_F(EntryWindow, AfterAButtonTheFocusReturnsToTheFieldLeft) {
    load(numberedWords(3), 0);
    clickInto("Gloss");
    key("Gloss", Qt::Key_Tab); // into Target
    clickInto("Gloss");
    key("Gloss", Qt::Key_End);
    type("Gloss", "a");
    click("downarrow");
    EXPECT_EQ(q.sample.currentIndex, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    EXPECT_EQ(q.form.target.text, "t2");
    EXPECT_EQ(q.form.gloss.text, "w2x");
}

// Alt with Shift (or any other modifier but AltGr) types nothing into any field: in the
// phonetic fields every key passes the keyboard map or is refused.
TEST_F(EntryWindow, AltWithShiftTypesNothing) {
    struct Case {
        const char* field;
        Qt::Key key;
    };
    const std::vector<Case> cases = {
        {"Target", Qt::Key_G},        {"Target", Qt::Key_X}, {"Target", Qt::Key_1},
        {"Transcription", Qt::Key_E}, {"Gloss", Qt::Key_E},  {"code", Qt::Key_A},
    };
    load(numberedWords(2), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        clickInto(c.field);
        const QString before = box(c.field)->currentText();
        key(c.field, c.key, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(box(c.field)->currentText(), before)
            << QKeySequence(c.key).toString().toStdString();
    }
    EXPECT_EQ(q.form.target.text, "t1");
    EXPECT_EQ(q.form.gloss.text, "w1");
}

// Keys that act without typing: Escape in a phonetic field does nothing; Up and Down in the
// Gloss step through its rows; the audio keys act from the fields and the window, never from
// a button that holds the focus.
TEST_F(EntryWindow, KeysThatMoveOrPlay) {
    load(numberedWords(4), 1);
    for (const char* field : {"Target", "Transcription"}) {
        clickInto(field);
        key(field, Qt::Key_Escape);
        EXPECT_TRUE(world.messages.shown.empty()) << field;
    }
    EXPECT_EQ(q.form.target.text, "t2");

    clickInto("Gloss");
    key("Gloss", Qt::Key_Down);
    EXPECT_EQ(q.sample.currentIndex, 2);
    EXPECT_EQ(box("Gloss")->currentText(), QStringLiteral("w3"));
    key("Gloss", Qt::Key_Up);
    key("Gloss", Qt::Key_Up);
    EXPECT_EQ(q.sample.currentIndex, 0);
    EXPECT_EQ(box("Target")->currentText(), QStringLiteral("t1"));

    key("Gloss", Qt::Key_F5);
    EXPECT_EQ(world.audio.commands, std::vector<std::string>{"Play"});
    world.audio.commands.clear();
    auto* button = find<QPushButton>(*window, "downarrow");
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_F5);
    EXPECT_TRUE(world.audio.commands.empty());
}

// Keys and clicks that arrive while Save waits start nothing inside it: a menu click is
// dropped, a key is handled after the save, and the file holds the words that were saved.
// The busy pointer and the new caption show while it waits.
TEST(EntryWindowCommands, NoCommandRunsInsideSave) {
    struct Case {
        const char* what;
        bool openAfter; // Ctrl+O typed during the wait opens the other sample once Save is done
    };
    for (const Case c : {Case{"Ctrl+O", true}, Case{"File > New", false}}) {
        SCOPED_TRACE(c.what);
        Scene scene;
        const std::string a = scene.world.write("a.qen", fixture("sample_worked_example.qen"));
        const std::string b = scene.world.write(
            "b.qen", replaced(fixture("sample_worked_example.qen"), "cat,", "pig,"));
        scene.world.dialogs.openAnswers = {a};
        scene.clickInto("Gloss");
        scene.key("Gloss", Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(scene.q.sample.samplePath, a);
        scene.key("Gloss", Qt::Key_End);
        scene.type("Gloss", "s");

        scene.world.dialogs.openAnswers = {b};
        bool busyDuringWait = false;
        std::string captionDuringWait;
        scene.duringNextWait([&] {
            busyDuringWait = QApplication::overrideCursor() &&
                             QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            captionDuringWait = scene.window->windowTitle().toStdString();
            if (c.openAfter)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
            else
                scene.choose("File", "New");
        });
        scene.key("Gloss", Qt::Key_S, Qt::ControlModifier);

        EXPECT_TRUE(busyDuringWait);
        EXPECT_EQ(captionDuringWait, "Quenlith:  a[*]");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        const std::string saved = scene.world.read(a);
        EXPECT_NE(saved.find("cats,kat,tat"), std::string::npos) << saved;
        EXPECT_NE(saved.find("dog,dog,dOg"), std::string::npos) << saved;
        EXPECT_EQ(scene.q.sample.samplePath, c.openAfter ? b : a);
        EXPECT_EQ(scene.q.form.gloss.text, c.openAfter ? "pig" : "cats");
    }
}

// j, Alt+E, l, o typed quickly in the Transcription: l and o arrive during the half-second
// wait that Alt+E starts, and are handled after the accented vowel, in the order typed.
TEST_F(EntryWindow, KeysTypedDuringTheAccentWaitFollowInOrder) {
    load({testing::word("jello", "", "")});
    clickInto("Transcription");
    type("Transcription", "j");
    duringNextWait([] { QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("lo")); });
    key("Transcription", Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(q.form.transcription.text, "je\xDBlo");
    EXPECT_EQ(box("Transcription")->currentText(), QStringLiteral("je\u0301lo"));
}

// A menu shortcut typed during the accent wait in a phonetic field is the command once the
// wait is over, not a character for the field.
TEST_F(EntryWindow, AShortcutTypedDuringTheAccentWaitRunsItsCommand) {
    load({testing::word("jello", "jElo", "jElo")});
    q.sample.samplePath = world.path("typed.qen");
    for (const char* field : {"Target", "Transcription"}) {
        SCOPED_TRACE(field);
        clickInto(field);
        duringNextWait(
            [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); });
        key(field, Qt::Key_E, Qt::AltModifier);
        EXPECT_TRUE(world.messages.shown.empty()) << world.messages.shown.front().text;
        EXPECT_NE(world.read(q.sample.samplePath).find("jello"), std::string::npos);
        std::remove(q.sample.samplePath.c_str());
    }
}

// The clip buttons follow at once: Close Audio File leaves the Play button of the word's own
// clip, and New takes it away. Close Audio File keeps its place in the menu, disabled while no
// recording is open, so the items below it never move.
TEST_F(EntryWindow, ClipButtonsAndTheAudioMenuFollowAtOnce) {
    const std::string a = world.write("a.qen", fixture("sample_worked_example.qen"));
    world.write("a cat.wav", "RIFF");
    world.dialogs.openAnswers = {a};
    clickInto("Gloss");
    key("Gloss", Qt::Key_O, Qt::ControlModifier);
    auto* play = find<QPushButton>(*window, "play");
    ASSERT_FALSE(play->isHidden()) << "the clip of cat";
    QAction* closeAudio = command("CloseAudioFile");
    EXPECT_TRUE(closeAudio->isVisible());
    EXPECT_FALSE(closeAudio->isEnabled());

    world.dialogs.openAnswers = {world.write("rec.wav", "RIFF")};
    choose("File", "SelectAudioFile");
    ASSERT_FALSE(find<QPushButton>(*window, "Review")->isHidden());
    EXPECT_TRUE(closeAudio->isEnabled());
    choose("File", "CloseAudioFile");
    EXPECT_TRUE(find<QPushButton>(*window, "Review")->isHidden());
    EXPECT_FALSE(play->isHidden()) << "the clip of cat is still there";
    EXPECT_TRUE(closeAudio->isVisible());
    EXPECT_FALSE(closeAudio->isEnabled());

    choose("File", "New");
    ASSERT_EQ(q.form.caption, "Quenlith - Untitled");
    EXPECT_TRUE(play->isHidden()) << "the new sample has no clips";
}

// A paste goes through the phonetic keyboard as typing does: a plain g is the code the g key
// gives. A character that neither shows a code nor is a key is refused, by name.
TEST_F(EntryWindow, PastedTextPassesTheKeyboard) {
    load({testing::word("pig", "", "")});
    clickInto("Transcription");
    QApplication::clipboard()->setText(QStringLiteral("pig"));
    key("Transcription", Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_EQ(q.form.transcription.text, "pig");

    QApplication::clipboard()->setText(QStringLiteral("p\u263A"));
    key("Transcription", Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(q.form.transcription.text, "pig");
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_EQ(find<QLabel>(*window, "notice")->text(),
              QStringLiteral("You cannot enter this symbol: U+263A"));
}

// A refused key takes no box: the keys typed on after it, the blank included, reach the
// field at once and in order, and the refusal is said on the message line.
TEST_F(EntryWindow, KeysTypedAfterARefusalReachTheField) {
    struct Case {
        const char* field;
        const char* typed;
        QString shown;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"Target", "Xti", QStringLiteral("ti"), "You cannot enter this symbol"},
        {"Gloss", "yes, please", QStringLiteral("yes please"), "comma"},
        {"Transcription", "+ti", QStringLiteral("ti"), "juncture"},
    };
    QtHelpViewer help;
    QtMessageBoxes boxes(help);
    boxes.setParent(window.get());
    q.platform.messages = &boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        load({testing::word("tea", "", "")});
        clickInto(c.field);
        box(c.field)->lineEdit()->clear();
        q.form.gloss.text.clear();
        type(c.field, c.typed);
        EXPECT_EQ(testing::shownMessageBox(), nullptr);
        EXPECT_EQ(box(c.field)->currentText(), c.shown);
        EXPECT_TRUE(find<QLabel>(*window, "notice")->text().contains(QString::fromUtf8(c.says)))
            << find<QLabel>(*window, "notice")->text().toStdString();
    }
}

// Settings chosen again while its dialog is up brings it forward with what was typed in it.
TEST_F(EntryWindow, SettingsChosenAgainKeepsItsEdits) {
    chooseTop("Settings");
    auto* dialog = window->findChild<QWidget*>(QStringLiteral("frmSettings"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    auto* time = find<QLineEdit>(*dialog, "Time");
    time->setFocus();
    time->selectAll();
    QTest::keyClicks(time, QStringLiteral("7"));
    chooseTop("Settings");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(time->text(), QStringLiteral("7"));
}

// The position and length share a row with the "Audio File" caption; whatever the length of
// the recording, the two texts never run into each other, and up to 99 minutes the caption is
// whole.
TEST_F(EntryWindow, TheTimeEndsClearOfTheAudioFileCaption) {
    world.dialogs.openAnswers = {world.write("rec.wav", "RIFF")};
    choose("File", "SelectAudioFile");
    auto* caption = find<QLabel>(*window, "AudioFile");
    auto* time = find<QLabel>(*window, "ElapsedTime");
    for (const long long lengthMs : {49'800LL, 754'500LL, 5'999'900LL, 7'541'000LL}) {
        world.audio.lengthMs = lengthMs;
        world.audio.positionMs = lengthMs - 1;
        window->runHandler([&] { quenlith::audioStatusUpdate(q); });
        SCOPED_TRACE(time->text().toStdString());
        ASSERT_TRUE(caption->isVisible());
        ASSERT_TRUE(time->isVisible());
        const int captionEnds =
            caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
        const int timeBegins =
            time->geometry().right() + 1 - time->fontMetrics().horizontalAdvance(time->text());
        EXPECT_GT(timeBegins, captionEnds + 2);
        if (lengthMs < 6'000'000) {
            EXPECT_EQ(caption->text(), QStringLiteral("Audio File"));
        }
    }
}

// A typed start that is no time is refused: the box opens again with the last position and
// nothing plays.
TEST_F(EntryWindow, TheTimeBoxRefusesWhatIsNoTime) {
    world.audio.lengthMs = 60000;
    world.dialogs.openAnswers = {world.write("rec.wav", "RIFF")};
    choose("File", "SelectAudioFile");
    QTest::mouseClick(find<QWidget>(*window, "ElapsedTime"), Qt::LeftButton);
    auto* text1 = find<QLineEdit>(*window, "Text1");
    ASSERT_TRUE(text1->isVisible());
    const QString last = text1->text();
    text1->selectAll();
    QTest::keyClicks(text1, QStringLiteral("abc"));
    world.audio.commands.clear();
    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_TRUE(text1->isVisible());
    EXPECT_EQ(text1->text(), last);
    EXPECT_EQ(std::count(world.audio.commands.begin(), world.audio.commands.end(), "Play"), 0);
}

// File > Exit ends the program although the help window is open.
TEST_F(EntryWindow, ExitEndsTheProgramWithTheHelpOpen) {
    QtHelpViewer help;
    q.platform.help = &help;
    choose("Help", "Quenlith_program_help");
    QWidget* viewer = helpWindow();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isVisible());
    QTimer::singleShot(0, window.get(), [this] { choose("File", "Exit"); });
    // Should the program stay up, this ends the loop with a code the test refuses.
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QApplication::exit(7); });
    stillRunning.start(3000);
    EXPECT_EQ(QApplication::exec(), 0);
}

// While a box with a Help button is up, the help it opened takes keys and clicks.
TEST_F(EntryWindow, HelpOpenedFromABoxCanBeRead) {
    std::string page = "<html><body>";
    for (int i = 0; i < 400; ++i)
        page += "<p>line " + std::to_string(i) + "</p>";
    q.config.programFolder = world.path("program/");
    world.write("program/QUENLITH.html", page + "</body></html>");
    QtHelpViewer help;
    QtMessageBoxes boxes(help);
    boxes.setParent(window.get());
    int scrolled = -1;
    QTimer::singleShot(0, window.get(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Help)->click();
        QWidget* viewer = helpWindow();
        ASSERT_NE(viewer, nullptr);
        auto* browser = qobject_cast<QAbstractScrollArea*>(viewer);
        QApplication::processEvents();
        QTest::keyClick(viewer->windowHandle(), Qt::Key_PageDown);
        QApplication::processEvents();
        scrolled = browser->verticalScrollBar()->value();
        box->button(QMessageBox::Ok)->click();
    });
    MessageRequest request;
    request.text = "The phonetic fonts are not installed.";
    request.helpFile = q.config.programFolder + "QUENLITH.html";
    request.helpContext = 1;
    boxes.show(request);
    EXPECT_GT(scrolled, 0);
}

} // namespace
} // namespace quenlith
