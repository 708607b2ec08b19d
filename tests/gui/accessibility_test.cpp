/*
 * Walks the accessibility tree Qt exposes for each window, as a screen reader would. Each window
 * must report a window or dialog role and a title, and each control the user can reach must have a
 * non-blank name of its own and a real role. collect gathers the controls recursively and
 * expectReadable applies these rules to every window the demo main window's actions open. Further
 * tests check that the entry fields are named by their labels, that symbol-by-name descriptions
 * follow typing and are saved to the ini file, and that the symbols list, waveform and charts
 * describe what they show.
 */
#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "core/file_util.h"
#include "gui/about_dialog.h"
#include "gui/analysis_window.h"
#include "gui/compare_window.h"
#include "gui/data_entry_window.h"
#include "gui/settings_dialog.h"
#include "gui/symbols_key_window.h"
#include "gui/symbols_list_window.h"
#include "kt/sample_file.h"
#include "support/entry_test_sample.h"
#include "support/demo_window.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// Shown on construction. open triggers a main-window action by object name and then looks for the
// window that action made by type and object name; it returns null when no such child exists.
struct DemoWindow : testing::DemoWindow {
    DemoWindow() { show(); }
    template <class W> W* open(const char* command, const char* name) {
        window->findChild<QAction*>(QString::fromLatin1(command))->trigger();
        return window->findChild<W*>(QString::fromLatin1(name));
    }
};

// Builds the trace label from the object name and the role in hex; a push button named cmdOK reads
// "cmdOK (role 2b)", since PushButton is 0x2B.
QString describe(QAccessibleInterface* iface) {
    return QStringLiteral("%1 (role %2)")
        .arg(iface->object() ? iface->object()->objectName() : QString())
        .arg(static_cast<int>(iface->role()), 0, 16);
}

// What a screen reader finds in a window: every control the keyboard or a click can reach
// (the cells of a table are the table's business), with its name and role.
struct Control {
    QString name;
    QAccessible::Role role;
    // Used in traces and in the duplicate-name message, where the name alone would not say which
    // two controls clash.
    QString what;
};

void collect(QAccessibleInterface* iface, std::vector<Control>& out) {
    // The cast leaves widget null for non-widget nodes, and those never count as controls.
    auto* widget = qobject_cast<QWidget*>(iface->object());
    // A label that can be selected takes the focus too; it is read by its text.
    const bool control =
        iface->role() != QAccessible::StaticText && widget &&
        (widget->focusPolicy() != Qt::NoFocus || iface->role() == QAccessible::PushButton ||
         iface->role() == QAccessible::Chart);
    // A hidden control is left out, but its children are still walked below.
    if (control && widget->isVisible())
        out.push_back({iface->text(QAccessible::Name), iface->role(), describe(iface)});
    // The cells of a table and the text of a box are read as part of them.
    if (qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QComboBox*>(widget)) return;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i)) collect(child, out);
}

// The window reads as a window (or dialog) named by its title; each of its controls has a
// name and a role of its own, and no two of them share a name.
void expectReadable(QWidget* window) {
    ASSERT_NE(window, nullptr);
    SCOPED_TRACE(window->objectName().toStdString());
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->role() == QAccessible::Window || root->role() == QAccessible::Dialog)
        << std::hex << root->role();
    EXPECT_FALSE(root->text(QAccessible::Name).isEmpty());
    // "[*]" is Qt's placeholder for the modified mark in a title, so finding it in the name means
    // the title was read unprocessed.
    EXPECT_FALSE(root->text(QAccessible::Name).contains(QStringLiteral("[*]")));

    std::vector<Control> controls;
    // The root's children are walked rather than the root, so the window is not counted as one of
    // its own controls.
    for (int i = 0; i < root->childCount(); ++i)
        collect(root->child(i), controls);
    EXPECT_FALSE(controls.empty());
    std::map<QString, QString> named;
    for (const Control& c : controls) {
        SCOPED_TRACE(c.what.toStdString());
        EXPECT_FALSE(c.name.trimmed().isEmpty());
        EXPECT_NE(c.role, QAccessible::Client);
        EXPECT_NE(c.role, QAccessible::NoRole);
        // named keeps the first control that had each name; emplace refuses a second, and at then
        // points to the first holder, which the failure message names.
        const auto [at, fresh] = named.emplace(c.name, c.what);
        EXPECT_TRUE(fresh) << "shares its name with " << at->second.toStdString();
    }
}

TEST(Accessibility, EveryWindowAndControlIsNamedWithItsRole) {
    DemoWindow demo;
    expectReadable(demo.window.get());
    expectReadable(demo.open<QWidget>("SampleTable", "SampleTableWindow"));
    expectReadable(demo.open<AnalysisWindow>("AnalyseSample", "AnalysisWindow"));
    expectReadable(demo.open<SymbolsListWindow>("SymbolsList", "SymbolsList"));
    demo.window->findChild<QAction*>(QStringLiteral("SymbolsKey"))->trigger();
    auto* key = demo.window->findChild<SymbolsKeyWindow*>(QStringLiteral("PhonSym"));
    expectReadable(key);
    // The handler runner calls each handler at once and reports success, so the dialog can be
    // built without the main window running its commands.
    SettingsDialog settings(
        *demo.world.q,
        [](const std::function<void()>& handler) {
            handler();
            return true;
        },
        demo.window.get());
    settings.show();
    expectReadable(&settings);
    expectReadable(AboutDialog::showAbout(demo.window.get()));
    // The callback taking an int is ignored here.
    CompareWindow compare(*demo.world.q, demo.window.get(), [](int) {});
    compare.show();
    expectReadable(&compare);
}

// Two fields holding the same word are told apart by their names; the text is their value,
// and each label points to its field.
TEST(Accessibility, EntryFieldsAreNamedByTheirLabelsNotTheirText) {
    DemoWindow demo;
    DataEntryWindow& window = *demo.window;
    // Each pair is a label's object name and the object name of the combo box that must be its
    // buddy.
    const std::pair<const char*, const char*> fields[] = {{"Label1", "Gloss"},
                                                          {"Label2", "Target"},
                                                          {"Label3", "Transcription"},
                                                          {"Label4", "code"},
                                                          {"Label5", "remarkfield"}};
    for (const auto& [label, field] : fields) {
        SCOPED_TRACE(field);
        auto* box = find<QComboBox>(window, field);
        EXPECT_EQ(find<QLabel>(window, label)->buddy(), box);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        EXPECT_EQ(iface->role(), QAccessible::ComboBox);
        // The name comes from the label and not from the box, so two boxes holding the same word
        // still read differently.
        EXPECT_EQ(iface->text(QAccessible::Name), find<QLabel>(window, label)->text());
        EXPECT_EQ(iface->text(QAccessible::Value), box->lineEdit()->text());
        EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty());
        // The line edit inside the box carries the same name, so focus landing on it reads the
        // same.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box->lineEdit())->text(QAccessible::Name),
                  find<QLabel>(window, label)->text());
    }
    // The demo's first word: Target and Transcription both hold it.
    auto* target = QAccessible::queryAccessibleInterface(find<QComboBox>(window, "Target"));
    // The demo's first word fills Target, so a non-empty Value that differs from Name shows the
    // name was not taken from the text.
    EXPECT_FALSE(target->text(QAccessible::Value).isEmpty());
    EXPECT_NE(target->text(QAccessible::Name), target->text(QAccessible::Value));
    EXPECT_TRUE(target->state().editable);
    EXPECT_TRUE(target->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
}

// View > Read Symbols by Name describes Target and Transcription symbol by symbol, follows
// the typing and is remembered.
TEST(Accessibility, TargetAndTranscriptionCanBeReadBySymbolNames) {
    FakeWorld world;
    Quenlith& q = *world.q;
    // With the settings file inside the fake world, the preference saved by the toggle lands in
    // config/quenlith.ini beside it, which is read back below.
    q.config.settingsFile = world.path("config/quenlith.set");
    testing::loadSample(q, {testing::word("pig", "pIg", "bIg")});
    DataEntryWindow window(q);
    window.show();
    // showEntry runs through runHandler as a window command would, filling the fields with word 0.
    window.runHandler([&] { showEntry(q, 0); });
    auto* target = find<QComboBox>(window, "Target");
    auto* transcription = find<QComboBox>(window, "Transcription");
    const QString plain = target->accessibleDescription();
    EXPECT_EQ(plain, QStringLiteral("the presumed phonological target of the speaker"));

    auto* byName = window.findChild<QAction*>(QStringLiteral("ReadSymbolsByName"));
    ASSERT_NE(byName, nullptr);
    byName->trigger();
    EXPECT_TRUE(q.preferences.readSymbolNames);
    EXPECT_NE(world.read(world.path("config/quenlith.ini")).find("symbolnames=1"),
              std::string::npos);
    EXPECT_EQ(target->accessibleDescription(),
              QStringLiteral("p, near-close front unrounded vowel, voiced velar plosive"));
    EXPECT_EQ(transcription->accessibleDescription(),
              QStringLiteral("b, near-close front unrounded vowel, voiced velar plosive"));

    // The key clicks reach the focused box only once the window is active.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    target->setFocus();
    QTest::keyClick(target, Qt::Key_End);
    QTest::keyClick(target, Qt::Key_S);
    // The typed s is described at once, before the word is stored.
    EXPECT_EQ(target->accessibleDescription(),
              QStringLiteral("p, near-close front unrounded vowel, voiced velar plosive, s"));

    // A second trigger turns the preference off, and the description goes back to the fixed text.
    byName->trigger();
    EXPECT_FALSE(q.preferences.readSymbolNames);
    EXPECT_EQ(target->accessibleDescription(), plain);
}

TEST(Accessibility, SymbolsListReadsKeySymbolAndName) {
    DemoWindow demo;
    auto* list = demo.open<SymbolsListWindow>("SymbolsList", "SymbolsList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    QTableWidget* table = list->table();
    // Row 0 holds the first key, its symbol and its name in three columns.
    EXPECT_EQ(table->rowCount(), 53);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("q"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("\u028C"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("open-mid back unrounded vowel"));
    // A diacritic shows on a sample letter, as on the chart.
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("x\u02B0"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("aspirated"));
}

TEST(Accessibility, WaveformAndChartsSayWhatTheyShow) {
    DemoWindow demo;
    auto* strip = find<QWidget>(*demo.window, "waveform");
    // The waveform strip reports itself as a Chart, which is why collect counts charts as controls
    // even when they take no focus.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(strip)->role(), QAccessible::Chart);
    EXPECT_EQ(strip->accessibleDescription(), QStringLiteral("No recording open"));

    auto* analysis = demo.open<AnalysisWindow>("AnalyseSample", "AnalysisWindow");
    ASSERT_NE(analysis, nullptr);
    const QString chart = find<QWidget>(*analysis, "consonantChart")->accessibleDescription();
    EXPECT_TRUE(chart.startsWith(QStringLiteral("Produced: "))) << chart.toStdString();
    EXPECT_TRUE(chart.contains(QStringLiteral("Not produced: "))) << chart.toStdString();

    demo.window->findChild<QAction*>(QStringLiteral("SymbolsKey"))->trigger();
    auto* key = demo.window->findChild<SymbolsKeyWindow*>(QStringLiteral("PhonSym"));
    ASSERT_NE(key, nullptr);
    const QString words = find<QWidget>(*key, "Picture1")->accessibleDescription();
    // The key picture describes its entries as "key: symbol, name" separated by "; ", in the same
    // order as the symbols list.
    EXPECT_TRUE(words.startsWith(QStringLiteral("q: \u028C, open-mid back unrounded vowel; "
                                                "`: \u02B0, aspirated")))
        << words.toStdString();
}

} // namespace
} // namespace quenlith
