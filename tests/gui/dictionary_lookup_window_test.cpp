#include "app/quenlith.h"
#include "core/file_util.h"
#include "gui/data_entry_window.h"
#include "kt/dictionary_file.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// Typing a Gloss and pressing Tab into the empty Target proposes the English form from the
// shipped dictionary, with the automatic search on.
TEST(DictionaryLookupWindow, TabIntoTargetProposesTheWordsOwnForm) {
    FakeWorld world;
    Quenlith& q = *world.q;
    world.installShippedKtFolder();
    q.config.KTDir = world.path("kt/");
    q.config.DicName = world.path("kt/USAEngli.qnd");
    q.form.dictionary.caption = "USAEnglish";
    q.config.vowel = "I";
    q.config.ing = "IN";
    q.config.AutoDic = 1;
    const auto bytes = readWholeFile(q.config.DicName);
    ASSERT_TRUE(bytes);
    auto read = readDictionaryFile(*bytes, true);
    ASSERT_TRUE(read.ok());
    q.tables.dictionary = std::move(read->dictionary);
    q.tables.dictionary.loadedFrom = q.config.DicName;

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
        {"notes", QStringLiteral("no\u028Ats")},
        {"hating", QStringLiteral("he\u026At\u026A\u014B")},
        {"staged", QStringLiteral("ste\u026Ad\u0292d")},
        {"pass", QStringLiteral("p\u00E6s")},
        {"washed", QStringLiteral("w\u0251\u0283t")},
        {"banged", QStringLiteral("b\u00E6\u014Bd")},
        {"Cats", QStringLiteral("k\u00E6ts")},
        {"tweeting", QStringLiteral("twit\u026A\u014B")}, // not in the dictionary: derived
    };
    for (const auto& c : cases) {
        q.form.Gloss.text.clear();
        q.form.Target.text.clear();
        window.mirror();
        gloss->setFocus();
        QTest::keyClicks(gloss, QString::fromLatin1(c.typed));
        QTest::keyClick(gloss, Qt::Key_Tab);
        EXPECT_TRUE(target->hasFocus()) << c.typed;
        EXPECT_EQ(target->currentText(), c.target) << c.typed;
    }
    EXPECT_TRUE(world.messages.shown.empty()) << world.messages.shown.front().text;
}

} // namespace
} // namespace quenlith
