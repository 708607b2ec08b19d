// What a clinician types in the real window, with real key and mouse events, is what the
// sample keeps: fields refuse what the file cannot hold, nothing unsaved is thrown away, a
// lookup keeps a typed Transcription, and Save lists the words it would not write as shown.
#include "app/quenlith.h"
#include "core/file_util.h"
#include "gui/data_entry_window.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

const std::string kSaveQuestion = "Save your file?";

std::string fixture(const std::string& name) {
    return readWholeFile(std::string(QUENLITH_TEST_DATA) + "/" + name).value_or("");
}

// The main window on show and active, with the code list and no automatic lookup unless a
// test loads a dictionary.
struct WindowWorld {
    WindowWorld() {
        q.tables.codeTable = {{"W", "Whispered"}, {"P", "Problem"}, {"I", "Imitated"}};
        q.form.code.rows = {"Whispered", "Problem", "Imitated"};
        q.form.gloss.rows = {""};
        q.config.autoLookup = false;
        world.useKtFolder();
        q.config.ktDataFolder = world.path("data/");
        window.mirror();
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QComboBox* box(const char* name) { return find<QComboBox>(window, name); }
    void click(const char* name) {
        QTest::mouseClick(box(name)->lineEdit(), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Clicks into Gloss and types cat / kæt, leaving the focus in Transcription.
    void typeCat() {
        click("Gloss");
        type("Gloss", QStringLiteral("cat"));
        key(Qt::Key_Tab);
        type("Target", QStringLiteral("kAt"));
        key(Qt::Key_Tab);
    }
    void type(const char* name, const QString& keys) { QTest::keyClicks(box(name), keys); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
    }
    void paste(const char* name, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        click(name);
        // As X11 delivers Ctrl+V: the control character, which no field types.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_V,
                            QString(QChar(0x16)), Qt::ControlModifier);
        QApplication::processEvents();
    }
    void trigger(const char* command) {
        window.findChild<QAction*>(QString::fromUtf8(command))->trigger();
        QApplication::processEvents();
    }
    void loadEnglish() {
        ASSERT_TRUE(testing::loadEnglishDictionary(world, fixture("dictionary/english.qnd")));
        q.config.autoLookup = true;
    }
    int questions() const {
        int count = 0;
        for (const auto& box : world.messages.shown)
            count += box.text == kSaveQuestion;
        return count;
    }
    std::string lastMessage() const {
        return world.messages.shown.empty() ? std::string() : world.messages.shown.back().text;
    }

    FakeWorld world;
    Quenlith& q = *world.q;
    DataEntryWindow window{q};
};

// Each field refuses, as it is typed or pasted, a character the sample file would not give
// back, naming it; the rest of the typing goes in.
TEST(TypedWorkKept, FieldsRefuseWhatTheFileCannotKeep) {
    struct Case {
        const char* what;
        const char* field;
        QString text;
        bool pasted;
        std::string stored;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a comma typed in Gloss", "Gloss", QStringLiteral("yes, please"), false, "yes please",
         "Gloss cannot hold a comma"},
        {"a double quote typed first in Gloss", "Gloss", QStringLiteral("\"hi"), false, "hi",
         "double quote"},
        {"a line break pasted into Gloss", "Gloss", QStringLiteral("one\ntwo"), true, "",
         "line break"},
        {"a line break pasted into Remark", "remarkfield", QStringLiteral("one\ntwo"), true, "",
         "Remark cannot hold a line break"},
        {"a comma and quote pasted into Target", "Target", QStringLiteral(",\""), true, "",
         "Target cannot hold a comma"},
        {"a juncture typed first in Target", "Target", QStringLiteral("+kAt"), false, "kQt",
         "juncture at its start"},
        {"a juncture typed first in Transcription", "Transcription", QStringLiteral("+kAt"), false,
         "kQt", "juncture at its start"},
        {"an arrow pasted into Remark", "remarkfield", QStringLiteral("a\u2192b"), true, "",
         "U+2192"},
        {"a comma in a Remark is kept", "remarkfield", QStringLiteral("said it twice, slowly"),
         false, "said it twice, slowly", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowWorld w;
        if (c.pasted) {
            w.paste(c.field, c.text);
        } else {
            w.click(c.field);
            w.type(c.field, c.text);
        }
        const std::string stored = std::string(c.field) == "Gloss"    ? w.q.form.gloss.text
                                   : std::string(c.field) == "Target" ? w.q.form.target.text
                                   : std::string(c.field) == "Transcription"
                                       ? w.q.form.transcription.text
                                       : w.q.form.remark.text;
        EXPECT_EQ(stored, c.stored);
        // Said on the message line, never in a box that would take the next keys.
        EXPECT_TRUE(w.world.messages.shown.empty()) << w.lastMessage();
        const QString notice = find<QLabel>(w.window, "notice")->text();
        if (c.says)
            EXPECT_TRUE(notice.contains(QString::fromUtf8(c.says))) << notice.toStdString();
        else
            EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
    }
}

// The Remark box takes 54 characters, the most the file keeps, and says so at the limit.
TEST(TypedWorkKept, RemarkStopsAtTheFilesLimit) {
    WindowWorld w;
    w.click("remarkfield");
    w.type("remarkfield", QString(56, QLatin1Char('r')));
    EXPECT_EQ(w.q.form.remark.text, std::string(54, 'r'));
    EXPECT_EQ(w.box("remarkfield")->currentText().size(), 54);
    EXPECT_TRUE(find<QLabel>(w.window, "notice")->text().contains(QStringLiteral("at most 54")));
}

// The Code box holds a listed code: its letter or name in any case shows as the name when
// the box is left; anything else is refused with the list of codes.
TEST(TypedWorkKept, CodeBoxTakesListedCodes) {
    WindowWorld w;
    w.click("code");
    w.type("code", QStringLiteral("murmur"));
    w.click("remarkfield");
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    EXPECT_NE(w.lastMessage().find("W  Whispered"), std::string::npos) << w.lastMessage();
    EXPECT_EQ(w.box("code")->currentText(), QString());

    w.click("code");
    w.type("code", QStringLiteral("w"));
    w.click("remarkfield");
    EXPECT_EQ(w.box("code")->currentText(), QStringLiteral("Whispered"));
    EXPECT_EQ(w.world.messages.shown.size(), 1u);
}

// Typed words of an untitled sample, not yet stored, are not thrown away by Open: it stores
// the word on show and asks; so after a cancelled Save As.
TEST(TypedWorkKept, OpenAsksAboutUnsavedTyping) {
    for (const bool afterSaveAs : {false, true}) {
        SCOPED_TRACE(afterSaveAs ? "after a cancelled Save As" : "untitled");
        WindowWorld w;
        w.typeCat();
        w.key(Qt::Key_F1);
        w.type("Gloss", QStringLiteral("dog"));
        if (afterSaveAs) {
            w.world.messages.answers = {MessageAnswer::No};
            w.trigger("SaveAs"); // its dialog is cancelled
        }
        w.world.messages.answers = {MessageAnswer::No};
        w.key(Qt::Key_O, Qt::ControlModifier); // its dialog is cancelled
        EXPECT_EQ(w.questions(), 1);
        EXPECT_EQ(w.world.dialogs.openRequests.size(), 1u);
        EXPECT_EQ(w.q.sample.entries[0].gloss, "cat");
        EXPECT_EQ(w.q.sample.entries[1].gloss, "dog") << "the word on show was stored";
    }
}

// A sample without words keeps the word typed into it, and Save writes it.
TEST(TypedWorkKept, WordlessSampleKeepsTheTypedWord) {
    WindowWorld w;
    const std::string header = "1\r\n1\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\n"
                               "Quenlith\r\n" +
                               std::string(401, ' ') + "\r\nir\r\n\r\n";
    const std::string path = w.world.write("data/empty.qen", header);
    w.world.dialogs.openAnswers.push_back(path);
    w.key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(w.q.sample.lastIndex, -1);

    w.typeCat();
    w.key(Qt::Key_Return);
    w.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.world.read(path), header + "cat,kQt,kQt,\r\n");
    EXPECT_TRUE(w.world.messages.shown.empty()) << w.lastMessage();
}

// Entering Target looks the Gloss up but keeps the Transcription the clinician typed.
TEST(TypedWorkKept, LookupKeepsATypedTranscription) {
    WindowWorld w;
    w.loadEnglish();
    w.click("Gloss");
    w.type("Gloss", QStringLiteral("dog"));
    w.click("Transcription");
    w.key(Qt::Key_Backspace);
    w.type("Transcription", QStringLiteral("dOd"));
    const std::string typed = w.q.form.transcription.text;
    ASSERT_FALSE(typed.empty());
    w.click("Target");
    EXPECT_FALSE(w.q.form.target.text.empty()) << "the lookup filled Target";
    EXPECT_NE(w.q.form.target.text, typed);
    EXPECT_EQ(w.q.form.transcription.text, typed);
}

// A word Save would leave out is listed before anything is written; No goes back to it.
TEST(TypedWorkKept, SaveListsAWordItWouldLeaveOut) {
    WindowWorld w;
    w.click("Gloss");
    w.type("Gloss", QStringLiteral("zorblet"));
    w.click("Transcription");
    w.type("Transcription", QStringLiteral("zOblEt"));
    const std::string path = w.world.path("data/z.qen");
    w.world.dialogs.saveAnswers.push_back(path);
    w.world.messages.answers = {MessageAnswer::No};
    w.key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    EXPECT_NE(w.lastMessage().find("word 1 \"zorblet\": left out: no Target"), std::string::npos)
        << w.lastMessage();
    EXPECT_FALSE(fileExists(path));
    EXPECT_EQ(w.box("Gloss")->currentText(), QStringLiteral("zorblet"));
}

// A word that breaks the entry rules and was left by Top, which checks nothing, is listed
// at Save too; Yes writes the sample as it is.
TEST(TypedWorkKept, SaveListsAWordLeftByTop) {
    WindowWorld w;
    w.typeCat();
    w.key(Qt::Key_F1);
    w.type("Gloss", QStringLiteral("dog"));
    w.key(Qt::Key_Tab);
    w.type("Target", QStringLiteral("dOg~="));
    w.key(Qt::Key_Tab);
    QTest::mouseClick(find<QWidget>(w.window, "top"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(w.q.sample.currentIndex, 0);
    ASSERT_TRUE(w.world.messages.shown.empty()) << w.lastMessage();

    const std::string path = w.world.write("data/d.qen", "");
    w.world.dialogs.saveAnswers.push_back(path);
    w.world.messages.answers = {MessageAnswer::Yes};
    w.key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    EXPECT_NE(w.lastMessage().find("word 2 \"dog\": two diacritics on a segment in the Target"),
              std::string::npos)
        << w.lastMessage();
    EXPECT_NE(w.world.read(path).find("dog,"), std::string::npos) << "saved anyway";
}

} // namespace
} // namespace quenlith
