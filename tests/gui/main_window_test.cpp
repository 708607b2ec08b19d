/*
 * Checks the main data-entry window against fixed expectations: each control's place, size and
 * tooltip, each menu action's caption and shortcut, and the order of the menus. It also checks
 * that every menu has unique Alt mnemonics, that the form model is mirrored into the widgets and
 * back, and that the program closes cleanly with any secondary window open. Every case builds a
 * FakeWorld and a DataEntryWindow over its Quenlith model. The mirror case sets form fields on the
 * model and then calls mirror(), and an edit made in a widget is read back from the model.
 */
#include "app/quenlith.h"
#include "gui/data_entry_window.h"
#include "phonetic/ipa_map.h"
#include "support/demo_window.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// Every control is found by its name, at its place (15 twips to the pixel), with its tooltip.
TEST(MainWindow, ControlsStandAtTheirPlaces) {
    FakeWorld world;
    DataEntryWindow window(*world.q);
    // Each case gives a control's object name, its rectangle in twips and its tooltip, or nullptr
    // where the tooltip is not checked.
    struct Case {
        const char* name;
        int left, top, width, height;
        const char* tooltip;
    };
    const std::vector<Case> cases = {
        {"WordNumber", 120, 0, 495, 360, "the number of the word in the list sequence"},
        {"Gloss", 120, 360, 3750, 675, nullptr},
        {"dictionary", 165, 1035, 1350, 300, "find Target in dictionary"},
        {"Target", 120, 1320, 3750, 750, nullptr},
        {"transtotarget", 510, 2100, 495, 300, "copy Transcription to Target field"},
        {"targettotrans", 3000, 2100, 480, 300, "copy Target to Transcription field"},
        {"Transcription", 120, 2400, 3750, 750, nullptr},
        {"hideit", 3960, 2400, 135, 735, "hide Transcription"},
        {"code", 120, 3480, 3750, 420, nullptr},
        {"remarkfield", 120, 4215, 3750, 420, nullptr},
        {"top", 5355, 525, 495, 615, "top of list"},
        {"uparrow", 4140, 525, 1155, 1035, "previous word"},
        {"downarrow", 4140, 1650, 1155, 1035, "next word"},
        {"bottom", 5355, 2070, 495, 615, "bottom of list"},
        {"previous", 4200, 3240, 495, 420, "Beginning of File"},
        {"play", 4680, 3240, 495, 420, "Play (F5)"},
        {"StopWav", 5160, 3240, 495, 420, "Stop (F6)"},
        {"Review", 4440, 3720, 495, 420, "Review (F7)"},
        {"Advance", 4950, 3720, 495, 420, "Advance (F8)"},
        {"deleteword", 4080, 4200, 525, 615, "delete word"},
        {"insertword", 4680, 4200, 525, 615, "insert word"},
        {"addword", 5280, 4200, 540, 615, "add word"},
        {"Label1", 1560, 75, 855, 255, "the orthographic transcription of the word"},
        {"Label2", 1590, 1020, 735, 375, "the presumed phonological target of the speaker"},
        {"Label3", 120, 2100, 3735, 375, "the speaker's phonetic production"},
        {"Label4", 120, 3180, 3735, 255,
         "a code that identifies some special property of the word"},
        {"Label5", 120, 3915, 3735, 255,
         "additional information you want to record about the word or how it was produced"},
        {"outof", 675, 60, 900, 255, nullptr},
        {"ElapsedTime", 4680, 2760, 1185, 255, nullptr},
        {"Text1", 4320, 2760, 1335, 420, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* widget = find<QWidget>(window, c.name);
        ASSERT_NE(widget, nullptr);
        // Converts to pixels at 15 twips each, rounding to the nearest: 7 twips gives 14/15, so 0,
        // and 8 gives 15/15, so 1. Every value listed is a multiple of 15, so each divides
        // exactly; for example, 495 gives 33.
        const auto px = [](int twips) { return (twips + 7) / 15; };
        // geometry() is relative to the parent widget, so these are places within the form.
        EXPECT_EQ(widget->geometry(), QRect(px(c.left), px(c.top), px(c.width), px(c.height)));
        if (c.tooltip) {
            EXPECT_EQ(widget->toolTip(), QString::fromUtf8(c.tooltip));
        }
    }
    // The audio group and the hide button wait for a recording or a clip.
    for (const char* hidden :
         {"previous", "play", "StopWav", "Review", "Advance", "hideit", "Text1"})
        EXPECT_TRUE(find<QWidget>(window, hidden)->isHidden()) << hidden;
    // Label3's caption is the field name, while its tooltip describes the field.
    EXPECT_EQ(find<QLabel>(window, "Label3")->text(), QStringLiteral("Transcription"));
}

TEST(MainWindow, MenusCarryTheirCaptionsAndShortcuts) {
    FakeWorld world;
    DataEntryWindow window(*world.q);
    // The caption keeps its & marker, and an empty shortcut string means no shortcut is set.
    struct Case {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    const std::vector<Case> cases = {
        {"New", "&New", ""},
        {"SelectDataFile", "Open &QUEN File", "Ctrl+O"},
        {"WordList", "Open W&ord List File", ""},
        {"TargetsFile", "Open &Targets File", ""},
        {"SelectAudioFile", "Open Au&dio File", ""},
        {"CloseAudioFile", "C&lose Audio File", ""},
        {"SaveFile", "&Save", "Ctrl+S"},
        {"SaveAs", "Save &As", ""},
        {"PrintFile", "&Print", ""},
        {"Exit", "E&xit", "Ctrl+Q"},
        {"SymbolsKey", "Symbols &Key", ""},
        {"FindTarget", "&Find target in dictionary", ""},
        {"CopyTarget", "Copy tar&get to transcription", ""},
        {"CopyTranscription", "Copy tra&nscription to target", ""},
        {"AddWord2", "&Add word (F1)", ""},
        {"Insertword2", "&Insert word", ""},
        {"DeleteWord2", "&Delete word", ""},
        {"Mergeword", "&Merge word with next", ""},
        {"Settings", "&Settings", ""},
        {"Quenlith_program_help", "&Quenlith program help", ""},
        {"About_Quenlith", "&About Quenlith", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* action = window.findChild<QAction*>(QString::fromUtf8(c.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(action->shortcut().toString(), QString::fromUtf8(c.shortcut));
    }
    QStringList titles;
    // The top menus in their order on the bar, compared with their & markers kept.
    for (QAction* top : window.menuBar()->actions())
        titles << top->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("Symbols &Key"),
                                   QStringLiteral("Ac&tions"), QStringLiteral("&View"),
                                   QStringLiteral("&Settings"), QStringLiteral("&Help")}));
}

// Alt and a letter reach one command only: in the menu bar and in every menu, each item has
// a mnemonic of its own.
TEST(MainWindow, EveryMenuItemHasAMnemonicOfItsOwn) {
    FakeWorld world;
    DataEntryWindow window(*world.q);
    // Returns the lowercased character after the first lone &, or a null QChar if there is none. A
    // doubled && is an escaped ampersand and is stepped over: "Save &As" gives a and "R&&D" gives
    // null. A trailing & is never read, because the loop stops one short of the end.
    const auto mnemonicOf = [](const QString& text) {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != u'&') continue;
            if (text[i + 1] != u'&') return text[i + 1].toLower();
            ++i;
        }
        return QChar();
    };
    // The menu bar's own entries count as one menu, followed by every QMenu found under the bar,
    // each named by its title.
    std::vector<std::pair<QString, QList<QAction*>>> menus{
        {QStringLiteral("menu bar"), window.menuBar()->actions()}};
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>())
        menus.emplace_back(menu->title(), menu->actions());
    // At least the six top menus must be found, or the uniqueness check below would have almost
    // nothing to check.
    ASSERT_GE(menus.size(), 6U);
    for (const auto& [title, actions] : menus) {
        // Each letter used in this menu, mapped to the caption that took it, so that a clash can
        // name both items.
        std::map<char16_t, QString> taken;
        for (const QAction* action : actions) {
            // Separators and captions without text cannot be reached by a letter.
            if (action->isSeparator() || action->text().isEmpty()) continue;
            const QChar mnemonic = mnemonicOf(action->text());
            EXPECT_FALSE(mnemonic.isNull())
                << title.toStdString() << ": " << action->text().toStdString();
            if (mnemonic.isNull()) continue;
            // On a duplicate, emplace leaves the map unchanged, returns false and points at the
            // first holder of the letter.
            const auto [at, fresh] = taken.emplace(mnemonic.unicode(), action->text());
            EXPECT_TRUE(fresh) << title.toStdString() << ": " << action->text().toStdString()
                               << " and " << at->second.toStdString();
        }
    }
}

TEST(MainWindow, MirrorsTheFormWithIpaInThePhoneticFields) {
    FakeWorld world;
    Quenlith& q = *world.q;
    DataEntryWindow window(q);
    q.form.caption = "Quenlith:  kim";
    q.form.gloss.text = "ni\xF1o"; // niño in Windows-1252
    q.form.target.text = "kQt";    // k æ t
    // Two different codes in this string both show as the combining acute accent.
    q.form.transcription.text = "tS\x90\xDB";
    q.form.code.rows = {"Problem", "Imitated"};
    q.form.code.text = "Problem";
    q.form.wordCount.caption = "of 3";
    q.form.dictionary.caption = "USAEnglish";
    window.mirror();

    // mirror() appends Qt's [*] placeholder, where the window shows its unsaved-changes mark.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quenlith:  kim[*]"));
    EXPECT_EQ(find<QComboBox>(window, "Gloss")->currentText(), QStringLiteral("ni\u00F1o"));
    EXPECT_EQ(find<QComboBox>(window, "Target")->currentText(), QStringLiteral("k\u00E6t"));
    // S shows as U+0283, and each of the two acute codes as U+0301.
    EXPECT_EQ(find<QComboBox>(window, "Transcription")->currentText(),
              QStringLiteral("t\u0283\u0301\u0301"));
    EXPECT_EQ(find<QComboBox>(window, "code")->count(), 2);
    EXPECT_EQ(find<QLabel>(window, "outof")->text(), QStringLiteral("of 3"));
    EXPECT_EQ(find<QPushButton>(window, "dictionary")->text(), QStringLiteral("USAEnglish"));

    // A user's edit of the Transcription keeps both acute codes it does not touch.
    find<QComboBox>(window, "Transcription")->setEditText(QStringLiteral("t\u0283\u0301\u0301t"));
    // The edit reaches the model through the window, so the model string is read back, not the
    // widget's text.
    EXPECT_EQ(q.form.transcription.text, "tS\x90\xDBt");
}

// Closing the program with another window open, or the settings dialog, ends cleanly: the
// window goes with the main window, once, and none of its last events reaches a main window
// that is partly gone.
TEST(MainWindow, ClosesCleanlyWithAnyOtherWindowOpen) {
    // Each pair is the action to trigger and the object name of the top-level window or dialog it
    // shows.
    const std::pair<const char*, const char*> others[] = {{"SampleTable", "SampleTableWindow"},
                                                          {"AnalyseSample", "AnalysisWindow"},
                                                          {"Settings", "frmSettings"},
                                                          {"SymbolsKey", "PhonSym"}};
    for (const auto& [command, name] : others) {
        SCOPED_TRACE(name);
        // Each case gets a fresh demo window, so one case's teardown cannot reach the next case.
        testing::DemoWindow demo;
        demo.show();
        demo.world.q->platform.windows = demo.window.get();
        QAction* action = demo.window->findChild<QAction*>(QString::fromUtf8(command));
        ASSERT_NE(action, nullptr);
        action->trigger();
        // QPointer turns null when its widget is destroyed, so the end of the case can see whether
        // the other window went with the main one.
        QPointer<QWidget> other;
        // The window is searched among top-level widgets by name and visibility, because the
        // window opened by the action is a top-level window.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QString::fromUtf8(name) && top->isVisible()) other = top;
        ASSERT_FALSE(other.isNull());
        // The other window has the keyboard, as it has when the user closes the program.
        other->activateWindow();
        QApplication::setActiveWindow(other);
        QTest::keyClick(other, Qt::Key_Down);

        // close() must accept. reset() then destroys the main window, and processEvents runs the
        // deferred deletes and any events still queued for the other window.
        EXPECT_TRUE(demo.window->close());
        demo.window.reset();
        QApplication::processEvents();
        EXPECT_TRUE(other.isNull());
    }
}

} // namespace
} // namespace quenlith
