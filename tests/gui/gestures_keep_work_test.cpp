// Ordinary gestures in the real window never change or drop what the clinician typed or what
// the file held: the wheel over a box, every way of leaving a word, codes read from a file,
// keys typed ahead of a box that pops up, and the commands that store and show words.
#include "app/quenlith.h"
#include "core/file_util.h"
#include "gui/data_entry_window.h"
#include "gui/qt_platform.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;
using testing::word;

std::string fixture(const std::string& name) {
    return readWholeFile(std::string(QUENLITH_TEST_DATA) + "/" + name).value_or("");
}

// The main window with the real waits, the code list and three words on show.
struct Window {
    Window() {
        q.platform.waiter = &waiter;
        q.config.autoLookup = false;
        world.useKtFolder();
        q.config.ktDataFolder = world.path("data/");
        q.tables.codeTable = {{"W", "Whispered"},
                              {"P", "Problem"},
                              {"I", "Imitated"},
                              {"X", "Excluded from analysis"}};
        q.form.code.rows = {"Whispered", "Problem", "Imitated", "Excluded from analysis"};
        q.tables.lexicon.rows[0].gloss = "pig";
        q.tables.lexicon.rows[0].forms[0] = "bIg";
        q.tables.lexicon.lexiconLastRow = 0;
        window = std::make_unique<DataEntryWindow>(q, waiter);
        q.platform.windows = window.get();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void load(const std::vector<WordEntry>& words, int shown = 0) {
        testing::loadSample(q, words, shown);
        window->mirror();
    }
    void loadThree(int shown = 0) {
        load({word("pig", "pIg", "pIg", "", "first"), word("baby", "bebi", "bebi", "Imitated"),
              word("cat", "kAt", "tAt")},
             shown);
    }
    QComboBox* box(const char* name) { return find<QComboBox>(*window, name); }
    void clickInto(const char* name) {
        QLineEdit* edit = box(name)->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        edit->setFocus(Qt::MouseFocusReason);
    }
    // Clicks into a field and types over what it holds.
    void retype(const char* name, const QString& text) {
        clickInto(name);
        QTest::keyClick(box(name), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box(name), Qt::Key_Backspace);
        QTest::keyClicks(box(name), text);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(to, k, mods);
        QApplication::processEvents();
    }
    void click(const char* button) {
        auto* b = find<QPushButton>(*window, button);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    void trigger(const char* command) {
        window->findChild<QAction*>(QString::fromUtf8(command))->trigger();
        QApplication::processEvents();
    }
    // A notch of the wheel (negative: down) with the pointer over the middle of `widget`,
    // delivered to its window as the window system delivers it.
    static void wheel(QWidget* widget, int notches) {
        QWidget* top = widget->window();
        const QPoint at = widget->mapTo(top, widget->rect().center());
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(at, widget->mapToGlobal(widget->rect().center()), QPoint(),
                              QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(top->windowHandle(), &event);
            QApplication::processEvents();
        }
    }
    const WordEntry& entry(int index) const {
        return q.sample.entries[static_cast<std::size_t>(index)];
    }

    FakeWorld world;
    QtWaiter waiter;
    Quenlith& q = *world.q;
    std::unique_ptr<DataEntryWindow> window;
};

// The wheel turned over any field, focused or not, changes neither its text nor the word on
// show; what was typed stays, and the word stores what was on show before the wheel.
TEST(GesturesKeepWork, TheWheelOverAFieldChangesNothing) {
    for (const char* field : {"Gloss", "Target", "Transcription", "code", "remarkfield"}) {
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(std::string(field) + (focused ? ", focused" : ""));
            Window w;
            w.loadThree();
            if (focused) w.clickInto(field);
            const QString before = w.box(field)->currentText();
            Window::wheel(w.box(field), -2);
            Window::wheel(w.box(field), 1);
            EXPECT_EQ(w.box(field)->currentText(), before);
            EXPECT_EQ(w.q.sample.currentIndex, 0);
            EXPECT_EQ(w.q.form.gloss.text, "pig");
            EXPECT_EQ(w.q.form.transcription.text, "pIg");
            EXPECT_EQ(w.q.form.code.text, "");
            w.retype("Transcription", QStringLiteral("pIk"));
            w.key(Qt::Key_Return);
            EXPECT_TRUE(testing::sameFields(w.entry(0), word("pig", "pIg", "pIk", "", "first")));
        }
    }
}

// A box of a dialog whose value is data keeps it under the wheel too; its open list still
// scrolls.
TEST(GesturesKeepWork, TheWheelOverADialogsBoxChangesNothing) {
    Window w;
    QMenuBar* bar = w.window->menuBar();
    QTest::mouseClick(
        bar, Qt::LeftButton, {},
        bar->actionGeometry(w.window->findChild<QAction*>(QStringLiteral("Settings"))).center());
    auto* dialog = w.window->findChild<QWidget*>(QStringLiteral("frmSettings"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    for (const char* name : {"OrthographicFont", "PhoneticFont"}) {
        SCOPED_TRACE(name);
        auto* box = find<QComboBox>(*dialog, name);
        ASSERT_GT(box->count(), 1);
        const QString before = box->currentText();
        Window::wheel(box, -2);
        Window::wheel(box, 1);
        EXPECT_EQ(box->currentText(), before);
    }
}

// Every way of leaving a word stores what is on show first, as the arrow buttons do.
TEST(GesturesKeepWork, EveryWayOfLeavingAWordStoresItFirst) {
    struct Case {
        const char* gesture;
        int start;
        const char* field;
        QString typed;
        std::function<void(Window&)> leave;
        int shownAfter;
        WordEntry stored; // what the word left holds
        int storedAt;
    };
    const std::vector<Case> cases = {
        {"Down in the Gloss", 0, "Gloss", QStringLiteral("piggy"),
         [](Window& w) { w.key(Qt::Key_Down); }, 1, word("piggy", "pIg", "pIg", "", "first"), 0},
        {"Up in the Gloss", 1, "Gloss", QStringLiteral("babies"),
         [](Window& w) { w.key(Qt::Key_Up); }, 0, word("babies", "bebi", "bebi", "Imitated"), 1},
        {"Down in the Code", 0, "code", QStringLiteral("w"), [](Window& w) { w.key(Qt::Key_Down); },
         1, word("pig", "pIg", "pIg", "Whispered", "first"), 0},
        {"Up in the Remark", 2, "remarkfield", QStringLiteral("noisy"),
         [](Window& w) { w.key(Qt::Key_Up); }, 1, word("cat", "kAt", "tAt", "", "noisy"), 2},
        {"the word number and Enter", 0, "remarkfield", QStringLiteral("said twice"),
         [](Window& w) {
             auto* number = find<QLineEdit>(*w.window, "WordNumber");
             QTest::mouseClick(number, Qt::LeftButton);
             QTest::keyClicks(number, QStringLiteral("3"));
             QTest::keyClick(number, Qt::Key_Return);
         },
         2, word("pig", "pIg", "pIg", "", "said twice"), 0},
        {"the bottom button", 0, "Target", QStringLiteral("bIg"),
         [](Window& w) { w.click("bottom"); }, 2, word("pig", "bIg", "pIg", "", "first"), 0},
        {"insert word", 1, "Transcription", QStringLiteral("bebE"),
         [](Window& w) { w.click("insertword"); }, 1, word("baby", "bebi", "bebE", "Imitated"), 2},
        {"merge word", 0, "Transcription", QStringLiteral("pIk"),
         [](Window& w) { w.trigger("Mergeword"); }, 0,
         word("pig baby", "pIg bebi", "pIk bebi", "", "first"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        Window w;
        w.loadThree(c.start);
        w.retype(c.field, c.typed);
        c.leave(w);
        EXPECT_TRUE(w.world.messages.shown.empty()) << w.world.messages.shown.front().text;
        EXPECT_EQ(w.q.sample.currentIndex, c.shownAfter);
        const WordEntry& stored = w.entry(c.storedAt);
        EXPECT_TRUE(testing::sameFields(stored, c.stored))
            << stored.gloss << "," << stored.target << "," << stored.transcription << ","
            << stored.code << "," << stored.remark;
    }
}

// Leaving a word by the number box or Up in the Gloss keeps the rules of the arrows: a word
// that breaks one stays on show with its message, and nothing typed is lost.
TEST(GesturesKeepWork, LeavingKeepsTheRulesOfTheArrows) {
    const std::vector<std::pair<const char*, std::function<void(Window&)>>> gestures = {
        {"the word number",
         [](Window& w) {
             auto* number = find<QLineEdit>(*w.window, "WordNumber");
             QTest::mouseClick(number, Qt::LeftButton);
             QTest::keyClicks(number, QStringLiteral("1"));
             QTest::keyClick(number, Qt::Key_Return);
         }},
        {"Up in the Gloss", [](Window& w) { w.key(Qt::Key_Up); }},
        {"insert word", [](Window& w) { w.click("insertword"); }},
    };
    for (const auto& [gesture, leave] : gestures) {
        SCOPED_TRACE(gesture);
        Window w;
        w.loadThree(1);
        w.retype("Target", QString());
        w.clickInto("Gloss");
        leave(w);
        EXPECT_EQ(w.q.sample.currentIndex, 1);
        ASSERT_EQ(w.world.messages.shown.size(), 1u);
        EXPECT_EQ(w.world.messages.shown[0].text, testing::kRequired);
        EXPECT_EQ(w.entry(1).target, "bebi") << "the stored word is untouched";
        EXPECT_EQ(w.q.form.target.text, "") << "what is on show stays for correction";
        EXPECT_EQ(w.q.sample.lastIndex, 2);
    }
}

// Codes read from a file stay as the file has them, whatever their character or case:
// looking through the words and saving writes them back unchanged, and Exit has nothing to
// ask. Only a code typed into the box is matched against the list, in any case.
TEST(GesturesKeepWork, CodesReadFromAFileStayAsTheyAre) {
    Window w;
    std::string sample = fixture("sample_worked_example.qen");
    const std::size_t codeLine = sample.find("\r\nP ") + 2;
    sample.replace(codeLine, 3, "qx ");
    const std::string path = w.world.write("codes.qen", sample);
    const std::string before = w.world.read(path);
    w.world.dialogs.openAnswers = {path};
    w.clickInto("Gloss");
    w.key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(w.q.sample.samplePath, path);
    EXPECT_EQ(w.box("code")->currentText(), QStringLiteral("q"));
    w.clickInto("Transcription");
    for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up})
        w.key(k);
    w.clickInto("code");
    w.clickInto("Gloss");
    EXPECT_EQ(w.box("code")->currentText(), QStringLiteral("q"));
    w.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(w.world.messages.shown.empty()) << w.world.messages.shown.front().text;
    const std::string after = w.world.read(path);
    EXPECT_EQ(after.substr(codeLine, 4), "qx  ");
    EXPECT_EQ(after, before);
    w.q.sample.checkForChanges();
    EXPECT_EQ(w.q.sample.change, 0) << "Exit has nothing to ask: nothing was typed";

    // Typed, a listed letter in either case is the listed code.
    Window typed;
    typed.loadThree();
    typed.retype("code", QStringLiteral("p"));
    typed.key(Qt::Key_Return);
    EXPECT_EQ(typed.entry(0).code, "Problem");
}

// Moving on with Enter, an arrow or the number box shows the next word as it is stored: the
// actions of the user's own move into a field (the lookup and its question, the Target
// copied into an empty Transcription) do not run.
TEST(GesturesKeepWork, ShowingAWordRunsNoFieldActions) {
    struct Case {
        const char* gesture;
        const char* field;
        Qt::Key key;
        WordEntry next; // the word moved to, shown as it is stored
    };
    const std::vector<Case> cases = {
        {"Enter in Target", "Target", Qt::Key_Return, word("cats", "", "")},
        {"Down in Target", "Target", Qt::Key_Down, word("cats", "", "kAts")},
        {"Enter in Transcription", "Transcription", Qt::Key_Return, word("dog", "dQg", "")},
        {"Down in Transcription", "Transcription", Qt::Key_Down, word("dog", "dQg", "")},
        {"Down in Gloss", "Gloss", Qt::Key_Down, word("cats", "", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        Window w;
        w.q.config.autoLookup = true;
        w.q.config.ktFolder = w.world.path("kt/");
        w.q.config.dictionaryFile = w.world.write("kt/USAEngli.qnd", "cats,k\x91ts\r\n");
        w.q.config.skipDictionaryLoad = 0;
        w.load({word("pig", "pIg", "pIg"), c.next});
        w.clickInto(c.field);
        w.key(c.key);
        EXPECT_EQ(w.q.sample.currentIndex, 1);
        EXPECT_TRUE(w.world.messages.shown.empty()) << w.world.messages.shown.front().text;
        EXPECT_EQ(w.q.form.target.text, c.next.target);
        EXPECT_EQ(w.q.form.transcription.text, c.next.transcription);
    }
}

// Keys typed ahead of a box are never its answer: typed before the box could be read, they
// wait and reach the field after it, in order; the box is answered only by what is typed
// once it is on screen. Keys the window system still hands to the main window while the box
// opens are kept too, not dropped as keys for a window held up by the box.
TEST(GesturesKeepWork, KeysTypedAheadOfABoxReachTheField) {
    enum class TypedAt { Field, Box, MainWindow };
    for (const TypedAt at : {TypedAt::Field, TypedAt::Box, TypedAt::MainWindow}) {
        SCOPED_TRACE(at == TypedAt::Box     ? "typed at the box"
                     : at == TypedAt::Field ? "typed at the field"
                                            : "typed at the main window by the window system");
        Window w;
        QtHelpViewer help;
        QtMessageBoxes boxes(help);
        boxes.setParent(w.window.get());
        boxes.setWaiter(&w.waiter);
        boxes.setArmingDelay(400);
        w.q.platform.messages = &boxes;
        w.q.config.autoLookup = true;
        w.q.config.ktFolder = w.world.path("kt/");
        w.q.config.dictionaryFile = w.world.write("kt/USAEngli.qnd", "sun,sVn\r\n");
        w.load({word("", "", "")});
        bool stillAsking = false;
        QString asked;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = testing::shownMessageBox();
            ASSERT_NE(box, nullptr);
            asked = box->text();
            if (at == TypedAt::MainWindow) {
                for (const char c : {'t', 'A', 'n'})
                    QTest::keyClick(w.window->windowHandle(), c);
            } else {
                QWidget* to = at == TypedAt::Box ? static_cast<QWidget*>(box) : w.box("Target");
                QTest::keyClicks(to, QStringLiteral("tAn"));
            }
            stillAsking = box->isVisible();
            QTest::qWait(500);
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        w.clickInto("Gloss");
        QTest::keyClicks(w.box("Gloss"), QStringLiteral("sun"));
        w.key(Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(asked, QStringLiteral("Load the USAEngli phonetic dictionary?"));
        EXPECT_TRUE(stillAsking) << "the n typed ahead did not answer No";
        // Typing goes on after them, not over them.
        QTest::keyClicks(w.box("Target"), QStringLiteral("d"));
        EXPECT_EQ(w.box("Target")->currentText(), QStringLiteral("t\u00E6nd"));
        EXPECT_EQ(w.q.form.target.text, "tQnd");
        // Declined, the program says how to load it later, and the button asks again.
        EXPECT_TRUE(find<QLabel>(*w.window, "notice")
                        ->text()
                        .contains(QStringLiteral("To load it, click the dictionary button")));
        EXPECT_TRUE(find<QPushButton>(*w.window, "dictionary")->isEnabled());
    }
}

// A large dictionary is read while the window goes on: what the user types during the load
// reaches the field once it is over, and the dictionary read is used by the lookup that asked
// for it; a file that turns out broken is named, with the problem, and nothing typed is lost.
TEST(GesturesKeepWork, TypingDuringADictionaryLoadIsKept) {
    // Glosses in order, as a dictionary holds them, all before "sun".
    std::string entries;
    for (int i = 0; i < 60000; ++i) {
        const std::string number = std::to_string(100000 + i);
        entries += "a" + number + ",f\x91l@r\r\n";
    }
    struct Case {
        const char* name;
        std::string bytes;
        const char* target;  // what the lookup leaves in Target
        const char* problem; // what the report says, empty when the load succeeds
    };
    const Case cases[] = {
        {"loads", entries + "sun,sVn\r\n", "sVn", ""},
        {"broken at its end", entries + "sun,sVn\r\nzebra\r\n", "",
         "USAEngli.qnd: line 60002: the file ends inside a pair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        w.q.config.ktFolder = w.world.path("kt/");
        w.q.config.dictionaryFile = w.world.write("kt/USAEngli.qnd", c.bytes);
        w.load({word("sun", "", "")});
        w.clickInto("remarkfield");
        bool waiting = false, progressShown = false;
        // The keys are typed as soon as the wait for the load has begun.
        const std::function<void()> mirror = w.waiter.onWaitStarts;
        w.waiter.onWaitStarts = [&] {
            mirror();
            QTimer::singleShot(0, [&] {
                waiting = w.waiter.waiting() && w.q.tables.dictionary.entryCount == 0;
                progressShown = find<QWidget>(*w.window, "ProgressBar")->isVisible();
                QTest::keyClicks(w.box("remarkfield"), QStringLiteral("said twice"));
            });
        };
        // Actions > Find target in dictionary (the dictionary button waits for a first load).
        w.trigger("FindTarget");
        EXPECT_TRUE(waiting) << "the keys were typed while the dictionary loaded";
        EXPECT_TRUE(progressShown);
        EXPECT_EQ(w.box("remarkfield")->currentText(), QStringLiteral("said twice"));
        EXPECT_EQ(w.q.form.target.text, c.target);
        const std::vector<std::string> texts = w.world.messages.texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], "Load the USAEngli phonetic dictionary?");
        if (*c.problem) {
            ASSERT_EQ(texts.size(), 2U);
            EXPECT_NE(texts[1].find(c.problem), std::string::npos) << texts[1];
            EXPECT_EQ(w.q.tables.dictionary.entryCount, 0);
        } else {
            EXPECT_EQ(texts.size(), 1U) << texts.back();
            EXPECT_EQ(w.q.tables.dictionary.entryCount, 60001);
        }
        EXPECT_FALSE(find<QWidget>(*w.window, "ProgressBar")->isVisible());
    }
}

} // namespace
} // namespace quenlith
