// The journal of unsaved work, driven from the real window with real key events: a word is in
// the journal as soon as it is stored, and closing the window settles it.
#include "app/quenlith.h"
#include "app/sample/journal.h"
#include "core/file_util.h"
#include "gui/data_entry_window.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// Builds the data entry window over a FakeWorld with a one-code table and journalling started in
// the state/ folder, then makes the window active so that key clicks reach its focused field.
struct JournalWindow {
    JournalWindow() {
        q.tables.codeTable = {{"P", "Problem"}};
        q.form.code.rows = {"Problem"};
        q.form.gloss.rows = {""};
        q.config.autoLookup = false;
        std::string error;
        EXPECT_TRUE(startSafekeeping(q, folder, &error)) << error;
        window.mirror();
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QComboBox* box(const char* name) { return find<QComboBox>(window, name); }
    void type(const char* name, const QString& keys) { QTest::keyClicks(box(name), keys); }
    void key(Qt::Key key) {
        // Keys go to whichever widget has focus, as a user's would, and to the window when none
        // has.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, key);
        // Runs pending events so the key's effects are in place before the test reads the journal.
        QApplication::processEvents();
    }
    // The glosses of the one journal in the folder; empty when there is none.
    std::vector<std::string> journalGlosses() const {
        std::vector<std::string> glosses;
        // Every .journal file in the folder is read, so with more than one their glosses would be
        // joined in folder order.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".journal") continue;
            const auto record = readJournal(world.read(entry.path().string()), nullptr);
            EXPECT_TRUE(record);
            if (!record) continue;
            // lastIndex is the last filled entry, inclusive, so a sample of one word has lastIndex
            // 0.
            for (int i = 0; i <= record->sample.lastIndex; ++i)
                glosses.push_back(record->sample.entries[static_cast<std::size_t>(i)].gloss);
        }
        return glosses;
    }

    // Members are built in this order and destroyed in reverse: q refers into world and window
    // into q, so moving window above world would leave it holding a dangling Quenlith.
    FakeWorld world;
    Quenlith& q = *world.q;
    std::string folder = world.path("state/");
    DataEntryWindow window{q};
};

TEST(JournalWindow, AStoredWordIsInTheJournalBeforeTheNextKey) {
    JournalWindow w;
    QTest::mouseClick(w.box("Gloss")->lineEdit(), Qt::LeftButton);
    w.type("Gloss", QStringLiteral("cat"));
    // Typing alone has not stored a word, so no journal holds a gloss yet.
    EXPECT_TRUE(w.journalGlosses().empty()) << "a word being typed is not stored yet";
    w.key(Qt::Key_Tab);
    w.type("Target", QStringLiteral("kAt"));
    w.key(Qt::Key_Tab);
    // After Tab past Target, Return stores the word.
    w.key(Qt::Key_Return);
    // No wait: the command that stored the word wrote the journal.
    EXPECT_EQ(w.journalGlosses(), std::vector<std::string>{"cat"});
}

TEST(JournalWindow, ClosingSettlesTheJournal) {
    using A = MessageAnswer;
    const struct {
        const char* name;
        A answer;
        bool closed;
        bool kept;
    } cases[] = {{"discarded", A::No, true, false}, {"cancelled", A::Cancel, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JournalWindow w;
        QTest::mouseClick(w.box("Gloss")->lineEdit(), Qt::LeftButton);
        w.type("Gloss", QStringLiteral("cat"));
        w.key(Qt::Key_Tab);
        w.type("Target", QStringLiteral("kAt"));
        w.key(Qt::Key_Tab);
        w.key(Qt::Key_Return);
        ASSERT_FALSE(w.journalGlosses().empty());
        // The queued answer replies to the question close() raises about the unsaved word.
        w.world.messages.answers = {c.answer};
        w.window.close();
        QApplication::processEvents();
        EXPECT_EQ(w.window.isVisible(), !c.closed);
        EXPECT_EQ(!w.journalGlosses().empty(), c.kept);
    }
}

} // namespace
} // namespace quenlith
