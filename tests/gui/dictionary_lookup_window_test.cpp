#include "app/quenlith.h"
#include "app/startup/startup.h"
#include "core/file_util.h"
#include "gui/data_entry_window.h"
#include "kt/dictionary_file.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// The shipped English dictionary loaded, the automatic search on, the window shown.
class DictionaryLookupWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        world.installShippedKtFolder();
        q.config.ktFolder = world.path("kt/");
        q.config.dictionaryFile = world.path("kt/USAEngli.qnd");
        q.form.dictionary.caption = "USAEnglish";
        q.config.linkingVowel = "I";
        q.config.ingEnding = "IN";
        q.config.autoLookup = true;
        const auto bytes = readWholeFile(q.config.dictionaryFile);
        ASSERT_TRUE(bytes);
        auto read = readDictionaryFile(*bytes, true);
        ASSERT_TRUE(read.ok());
        q.tables.dictionary = std::move(read->dictionary);
        q.tables.dictionary.loadedFrom = q.config.dictionaryFile;

        window = std::make_unique<DataEntryWindow>(q);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        gloss = find<QComboBox>(*window, "Gloss");
        target = find<QComboBox>(*window, "Target");
    }

    FakeWorld world;
    Quenlith& q = *world.q;
    std::unique_ptr<DataEntryWindow> window;
    QComboBox* gloss = nullptr;
    QComboBox* target = nullptr;
};

// Typing a Gloss and pressing Tab into the empty Target proposes the English form from the
// shipped dictionary, with the automatic search on.
TEST_F(DictionaryLookupWindow, TabIntoTargetProposesTheWordsOwnForm) {
    struct Case {
        const char* typed;
        QString target;
    };
    const std::vector<Case> cases = {
        {"notes", QStringLiteral("no\u028Ats")},
        {"hating", QStringLiteral("he\u026At\u026A\u014B")},
        {"staged", QStringLiteral("ste\u026Ad\u0292d")},
        {"pass", QStringLiteral("p\u00E6s")},
        {"washed", QStringLiteral("w\u0251\u0283t")},
        {"banged", QStringLiteral("b\u00E6\u014Bd")},
        {"Cats", QStringLiteral("k\u00E6ts")},
        {"tweeting", QStringLiteral("twit\u026A\u014B")}, // not in the dictionary: derived
        {"kitties", QStringLiteral("k\u026Atiz")},        // from kitty
        {"teddies", QStringLiteral("t\u025Bdiz")},
    };
    for (const auto& c : cases) {
        q.form.gloss.text.clear();
        q.form.target.text.clear();
        window->mirror();
        gloss->setFocus();
        QTest::keyClicks(gloss, QString::fromLatin1(c.typed));
        QTest::keyClick(gloss, Qt::Key_Tab);
        EXPECT_TRUE(target->hasFocus()) << c.typed;
        EXPECT_EQ(target->currentText(), c.target) << c.typed;
    }
    EXPECT_TRUE(world.messages.shown.empty()) << world.messages.shown.front().text;
}

// F1 adds a word from whichever field it is pressed in; the Gloss of the new word, typed and
// left with Tab, gets its Target proposed as the first word's did.
TEST_F(DictionaryLookupWindow, TheWordAddedWithF1GetsItsTargetProposed) {
    for (const char* from : {"Gloss", "Target", "Transcription", "code", "remarkfield"}) {
        SCOPED_TRACE(from);
        gloss->setFocus();
        QTest::keyClicks(gloss, QStringLiteral("cats"));
        QTest::keyClick(gloss, Qt::Key_Tab);
        ASSERT_EQ(target->currentText(), QStringLiteral("k\u00E6ts"));
        auto* field = find<QComboBox>(*window, from);
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClick(field, Qt::Key_F1);
        ASSERT_TRUE(gloss->hasFocus());
        QTest::keyClicks(gloss, QStringLiteral("fish"));
        QTest::keyClick(gloss, Qt::Key_Tab);
        EXPECT_TRUE(target->hasFocus());
        EXPECT_EQ(target->currentText(), QStringLiteral("f\u026A\u0283"));
        QTest::keyClick(target, Qt::Key_F1); // an empty word for the next case
    }
    EXPECT_TRUE(world.messages.shown.empty()) << world.messages.shown.front().text;
}

// With the shipped Spanish dictionary and symbol list, a word typed and left with Tab gets its
// Spanish target: a plural with /s/, glides, b and d stops after a nasal.
TEST(SpanishLookupWindow, TabIntoTargetProposesTheSpanishForm) {
    FakeWorld world;
    Quenlith& q = *world.q;
    world.installShippedKtFolder();
    q.config.ktFolder = world.path("kt/");
    q.config.dictionaryFile = world.path("kt/Spanish.qnd");
    q.form.dictionary.caption = "Spanish";
    q.config.autoLookup = true;
    ASSERT_TRUE(readSpanishSymbolList(q));
    const auto bytes = readWholeFile(q.config.dictionaryFile);
    ASSERT_TRUE(bytes);
    auto read = readDictionaryFile(*bytes, false);
    ASSERT_TRUE(read.ok());
    q.tables.dictionary = std::move(read->dictionary);
    q.tables.dictionary.loadedFrom = q.config.dictionaryFile;

    DataEntryWindow window(q);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* gloss = find<QComboBox>(window, "Gloss");
    auto* target = find<QComboBox>(window, "Target");
    struct Case {
        const char* typed;
        QString target;
    };
    const std::vector<Case> cases = {
        {"hombres", QStringLiteral("omb\u027Ees")}, {"tiendas", QStringLiteral("tjendas")},
        {"cambia", QStringLiteral("kambja")},       {"auto", QStringLiteral("awto")},
        {"hockeys", QStringLiteral("xokejs")}, // the plural of a dictionary word
    };
    for (const auto& c : cases) {
        q.form.gloss.text.clear();
        q.form.target.text.clear();
        window.mirror();
        gloss->setFocus();
        QTest::keyClicks(gloss, QString::fromLatin1(c.typed));
        QTest::keyClick(gloss, Qt::Key_Tab);
        EXPECT_EQ(target->currentText(), c.target) << c.typed;
    }
    EXPECT_TRUE(world.messages.shown.empty()) << world.messages.shown.front().text;
}

} // namespace
} // namespace quenlith
