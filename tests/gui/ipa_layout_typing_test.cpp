// Typing phonetic symbols from a keyboard layout that has them (an IPA layout, or AltGr on a
// Nordic one): the key event carries the symbol as its text and no Latin key code.

#include "app/quenlith.h"
#include "gui/data_entry_window.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

class IpaLayoutTyping : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<DataEntryWindow>(q);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        testing::loadSample(q, {testing::word("cat", "k", "k")});
        window->mirror();
    }

    QComboBox* field(const char* name) { return find<QComboBox>(*window, name); }

    // One key press and release as the layout delivers it.
    void typeSymbol(QComboBox* box, Qt::Key key, const QString& text,
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
        box->setFocus(Qt::MouseFocusReason);
        box->lineEdit()->end(false);
        QTest::sendKeyEvent(QTest::Press, box, key, text, mods);
        QTest::sendKeyEvent(QTest::Release, box, key, text, mods);
    }

    FakeWorld world;
    Quenlith& q = *world.q;
    std::unique_ptr<DataEntryWindow> window;
};

// æ and ð are letters of Windows-1252 as well as phonetic symbols: typed as themselves they
// enter the symbol's code, as ɛ (which Windows-1252 lacks) always did. A letter that is no
// symbol of the field is still refused.
TEST_F(IpaLayoutTyping, SymbolsTypedAsThemselvesAreEntered) {
    struct Case {
        const char* field;
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers mods;
        std::string codes; // the field's codes after "k"; empty: refused
        QString shown;
    };
    const std::vector<Case> cases = {
        {"Target", Qt::Key(0), QStringLiteral("\u00E6"), Qt::NoModifier, "kQ",
         QStringLiteral("k\u00E6")},
        {"Transcription", Qt::Key(0), QStringLiteral("\u00F0"), Qt::NoModifier, "kD",
         QStringLiteral("k\u00F0")},
        // AltGr arrives as Ctrl+Alt, with the key of the symbol.
        {"Target", Qt::Key_AE, QStringLiteral("\u00E6"), Qt::ControlModifier | Qt::AltModifier,
         "kQ", QStringLiteral("k\u00E6")},
        {"Target", Qt::Key(0), QStringLiteral("\u025B"), Qt::NoModifier, "kE",
         QStringLiteral("k\u025B")},
        {"Target", Qt::Key(0), QStringLiteral("\u00F8"), Qt::NoModifier, "", {}},
        {"Target", Qt::Key(0), QStringLiteral("\u00C6"), Qt::NoModifier, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text.toStdString());
        world.messages.shown.clear();
        const int notices = q.form.noticeCount;
        q.form.target.text = "k";
        q.form.transcription.text = "k";
        window->mirror();
        QComboBox* box = field(c.field);
        typeSymbol(box, c.key, c.text, c.mods);
        const std::string& codes =
            box == field("Target") ? q.form.target.text : q.form.transcription.text;
        if (c.codes.empty()) {
            EXPECT_EQ(codes, "k");
            EXPECT_EQ(box->currentText(), QStringLiteral("k"));
            // Refused on the message line, without a box that would take the keyboard.
            EXPECT_TRUE(world.messages.shown.empty());
            EXPECT_EQ(q.form.noticeCount, notices + 1);
            EXPECT_EQ(q.form.notice.rfind("You cannot enter this symbol", 0), 0u) << q.form.notice;
        } else {
            EXPECT_EQ(codes, c.codes);
            EXPECT_EQ(box->currentText(), c.shown);
            EXPECT_TRUE(world.messages.shown.empty());
            EXPECT_EQ(q.form.noticeCount, notices);
        }
    }
}

} // namespace
} // namespace quenlith
