// The main window's commands come from one table: a picture button and the menu item of the
// same row are one command, and a row's condition enables both.

#include "app/quenlith.h"
#include "gui/command_table.h"
#include "gui/data_entry_window.h"
#include "gui/qt_platform.h"
#include "gui/settings_dialog.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;
using testing::loadSample;
using testing::numberedWords;

// What a command on the words leaves behind: the words in order and the one on show.
std::string wordsAndShown(const Quenlith& q) {
    std::string out;
    for (int i = 0; i <= q.sample.lastIndex; ++i)
        out += q.sample.entries[static_cast<std::size_t>(i)].gloss + "/" +
               q.sample.entries[static_cast<std::size_t>(i)].target + "/" +
               q.sample.entries[static_cast<std::size_t>(i)].transcription + " ";
    return out + "| " + std::to_string(q.sample.currentIndex) + " " + q.form.gloss.text + "/" +
           q.form.target.text + "/" + q.form.transcription.text;
}

// Four words with the second on show, in a window as the program builds it; `act` runs one
// command in it and the result is returned.
template <class Act> std::string afterCommand(Act act) {
    FakeWorld world;
    Quenlith& q = *world.q;
    DataEntryWindow window(q);
    q.platform.windows = &window;
    window.show();
    QApplication::setActiveWindow(&window);
    loadSample(q, numberedWords(4), 1);
    window.mirror();
    act(window);
    return wordsAndShown(q);
}

TEST(CommandTable, AButtonAndItsMenuItemRunOneCommand) {
    const std::string untouched = afterCommand([](DataEntryWindow&) {});
    int twins = 0;
    for (const CommandRow& row : mainWindowCommands()) {
        if (!row.button || row.menu == MenuPlace::None) continue;
        ++twins;
        SCOPED_TRACE(row.id);
        const std::string clicked = afterCommand([&](DataEntryWindow& window) {
            auto* button = find<QPushButton>(window, row.button);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        });
        const std::string chosen = afterCommand([&](DataEntryWindow& window) {
            auto* action = window.findChild<QAction*>(QString::fromUtf8(row.id));
            ASSERT_NE(action, nullptr);
            ASSERT_TRUE(action->isEnabled());
            action->trigger();
        });
        EXPECT_NE(clicked, untouched);
        EXPECT_EQ(clicked, chosen);
    }
    EXPECT_GE(twins, 5);
}

// Only the rows that say when they may run are ever disabled, and their condition is read
// from the form at every command.
TEST(CommandTable, RowsAreEnabledAsTheirConditionSays) {
    FakeWorld world;
    Quenlith& q = *world.q;
    DataEntryWindow window(q);
    for (const bool dictionaryLoaded : {false, true}) {
        q.form.dictionary.enabled = dictionaryLoaded;
        window.mirror();
        for (const CommandRow& row : mainWindowCommands()) {
            if (row.kind != RowKind::Command) continue;
            SCOPED_TRACE(row.id);
            const bool expected = row.enabledWhen ? row.enabledWhen(q.form) : true;
            if (row.menu != MenuPlace::None) {
                auto* action = window.findChild<QAction*>(QString::fromUtf8(row.id));
                ASSERT_NE(action, nullptr);
                EXPECT_EQ(action->isEnabled(), expected);
            }
            if (row.button) {
                EXPECT_EQ(find<QPushButton>(window, row.button)->isEnabled(), expected);
            }
        }
        EXPECT_EQ(find<QPushButton>(window, "dictionary")->isEnabled(), dictionaryLoaded);
    }
}

// A row with a check mark shows the state its command left: from the start, and each time the
// item is chosen from its menu by the keyboard.
TEST(CommandTable, ACheckMarkShowsTheStateItsCommandLeft) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.config.settingsFile = world.path("config/quenlith.set");
    q.preferences.readSymbolNames = true;
    DataEntryWindow window(q);
    q.platform.windows = &window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* byName = window.findChild<QAction*>(QStringLiteral("ReadSymbolsByName"));
    auto* view = window.findChild<QMenu*>(QStringLiteral("View"));
    ASSERT_NE(byName, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(byName->isChecked());
    for (const bool expected : {false, true}) {
        QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
        QTest::keyClick(view, Qt::Key_N);
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(q.preferences.readSymbolNames, expected);
        EXPECT_EQ(byName->isChecked(), expected);
    }
}

// The settings dialog runs its commands through the main window's runner: a click in it while
// a command of the main window waits starts nothing, and the same click afterwards does.
TEST(CommandRunner, TheSettingsDialogWaitsForTheRunningCommand) {
    FakeWorld world;
    Quenlith& q = *world.q;
    QtWaiter waiter;
    q.platform.waiter = &waiter;
    DataEntryWindow window(q, waiter);
    q.platform.windows = &window;
    window.show();
    QApplication::setActiveWindow(&window);
    loadSample(q, numberedWords(2));
    window.mirror();
    window.showSettingsDialog();
    auto* settings = window.findChild<SettingsDialog*>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isVisible());
    auto* help = find<QPushButton>(*settings, "GetHelp");
    ASSERT_NE(help, nullptr);

    bool clickedDuringWait = false;
    QTimer::singleShot(0, &window, [&] {
        clickedDuringWait = waiter.waiting();
        QTest::mouseClick(help, Qt::LeftButton);
    });
    // Alt and a vowel in Target wait half a second before the vowel is typed.
    auto* target = find<QComboBox>(window, "Target");
    target->setFocus();
    QTest::keyClick(target, Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(clickedDuringWait);
    EXPECT_TRUE(world.help.requests.empty());

    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(world.help.requests.size(), 1U);
}

} // namespace
} // namespace quenlith
