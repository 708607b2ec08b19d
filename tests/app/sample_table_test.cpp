#include "app/entry/sample_table.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::word;

std::vector<int> indicesOf(const std::vector<SampleTableRow>& rows) {
    std::vector<int> indices;
    for (const auto& row : rows)
        indices.push_back(row.index);
    return indices;
}

// k æ t is "kQt" in codes; ʃ is "S".
const std::vector<WordEntry> kWords = {
    word("Cat", "kQt", "kQt"),
    word("fish", "fIS", "fIs", "Spontaneous"),
    word("dog\xD7", "dOg", "dOd", " ", "said twice"),
    word("Caf\xE9", "kQfe", "kQfe", "", "  "),
};

TEST(SampleTable, FiltersAndSearch) {
    FakeWorld world;
    testing::loadSample(*world.q, kWords);
    struct Case {
        const char* name;
        std::u16string search;
        bool differs, code, remark;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"everything", u"", false, false, false, {0, 1, 2, 3}},
        {"differs from Target", u"", true, false, false, {1, 2}},
        {"a code (a blank is none)", u"", false, true, false, {1}},
        {"a remark (blanks are none)", u"", false, false, true, {2}},
        {"gloss ignoring case", u"CA", false, false, false, {0, 3}},
        {"gloss with an accent", u"caf\u00C9", false, false, false, {3}},
        {"IPA of the Target", u"\u00E6t", false, false, false, {0}},
        {"IPA of the Transcription only", u"\u026As", false, false, false, {1}},
        {"filters together", u"d", true, false, true, {2}},
        {"nothing matches", u"zz", false, false, false, {}},
    };
    for (const Case& c : cases) {
        SampleTableFilter filter{c.search, c.differs, c.code, c.remark};
        EXPECT_EQ(indicesOf(sampleTableRows(world.q->sample, filter, {})), c.expected) << c.name;
    }
}

TEST(SampleTable, RowsCarryTheirMarks) {
    FakeWorld world;
    testing::loadSample(*world.q, kWords);
    const auto rows = sampleTableRows(world.q->sample, {}, [](int index) { return index == 1; });
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows[0].deleted || rows[0].differs || rows[0].clip);
    EXPECT_TRUE(rows[1].differs && rows[1].clip);
    EXPECT_TRUE(rows[2].deleted && rows[2].differs && !rows[2].clip);
}

TEST(SampleTable, GoingToAWordStoresTheWordOnShowFirst) {
    FakeWorld world;
    Quenlith& q = *world.q;
    testing::loadSample(q, kWords);
    q.form.remarkfield.text = "typed, not yet stored";
    goToWord(q, 3);
    EXPECT_EQ(q.sample.currentIndex, 3);
    EXPECT_EQ(q.form.Gloss.text, "Caf\xE9");
    EXPECT_EQ(q.sample.entries[0].remark, "typed, not yet stored");
}

TEST(SampleTable, GoingToAWordStopsAtTheEntryRules) {
    FakeWorld world;
    Quenlith& q = *world.q;
    testing::loadSample(q, kWords);
    q.form.Transcription.text.clear();
    goToWord(q, 2);
    EXPECT_EQ(q.sample.currentIndex, 0);
    EXPECT_EQ(world.messages.texts(), std::vector<std::string>{testing::kRequired});
}

} // namespace
} // namespace quenlith
