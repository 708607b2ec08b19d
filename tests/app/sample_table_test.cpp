/*
 * Tests the sample table: search and flag filters over the loaded words, the marks each row
 * carries, how often the file system is asked about word clips, and what happens when the table
 * moves to another word. Each test builds a FakeWorld, loads kWords into its sample and then reads
 * rows or lines back through sampleTableRows and sampleTableLines. Expected results are written as
 * indices into kWords, so a change to kWords changes every case below.
 */
#include "app/audio/segments.h"
#include "app/entry/field_keys.h"
#include "app/entry/sample_table.h"
#include "core/file_util.h"
#include "phonetic/ipa_map.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>
#include <set>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::word;

// Keeps only each row's index, in row order, so expectations can be plain vectors.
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
    // Example: "differs" gives {1, 2} because only fish (S vs s) and dog (g vs d) have a
    // Transcription unlike the Target. "ɪs" matches fish's Transcription but not its Target, which
    // ends in ʃ. "d" with differs and remark narrows to dog alone.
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
        // The filter fields are search text, then the differs, code and remark flags, in the Case
        // field order.
        SampleTableFilter filter{c.search, c.differs, c.code, c.remark};
        EXPECT_EQ(indicesOf(sampleTableRows(world.q->sample, filter, {})), c.expected) << c.name;
    }
}

TEST(SampleTable, RowsCarryTheirMarks) {
    FakeWorld world;
    testing::loadSample(*world.q, kWords);
    // The clip check answers true only for index 1, so only row 1 may carry a clip.
    const auto rows = sampleTableRows(world.q->sample, {}, [](int index) { return index == 1; });
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows[0].deleted || rows[0].differs || rows[0].clip);
    EXPECT_TRUE(rows[1].differs && rows[1].clip);
    // Row 2 is loaded as deleted, and its g/d mismatch also marks it as differing.
    EXPECT_TRUE(rows[2].deleted && rows[2].differs && !rows[2].clip);
}

// The table is brought up to date after every key the user types; it asks the file system
// about a word's clip once, and again only after the program wrote clips or when the sample's
// folder changes.
TEST(SampleTable, TypingChecksNoClipFile) {
    FakeWorld world;
    Quenlith& q = *world.q;
    std::set<std::string> onDisk{"kim fish.wav"};
    int probes = 0;
    // Counts every file-system check; only the fish word starts with a clip on disk, named from
    // the sample file's name plus the gloss.
    q.audio.clips = ClipCache([&](const std::string& path) {
        ++probes;
        return onDisk.count(fileNamePart(path)) > 0;
    });
    testing::loadSample(q, kWords);
    q.sample.samplePath = "/data/kim.qen";
    q.sample.recordingPath = "/data/kim.wav";
    // Gives word 0 a segment, which shows as the "segment" mark.
    q.sample.entries[0].segment = Segment{100, 600};
    auto marks = [&q] {
        std::vector<std::u16string> column;
        for (const SampleTableLine& line : sampleTableLines(q, {}))
            column.push_back(line.cells[static_cast<std::size_t>(SampleTableColumn::Marks)]);
        return column;
    };

    EXPECT_EQ(marks(), (std::vector<std::u16string>{u"segment", u"differs, clip",
                                                    u"deleted, differs", u""}));
    // One check per word on the first build.
    EXPECT_EQ(probes, 4);

    // Typing in the form, and storing the word with Enter.
    for (const char key : {'a', 'a', '\r'})
        keyPress(q, Control::Transcription, static_cast<unsigned char>(key));
    // Enter has stored the typed keys into entry 0, so the form's text is now the entry's.
    const std::string typed = q.sample.entries[0].transcription;
    // Guards that typing really changed the word, else the following checks prove nothing.
    ASSERT_NE(typed, "kQt");
    EXPECT_EQ(sampleTableLines(q, {})[0]
                  .cells[static_cast<std::size_t>(SampleTableColumn::Transcription)],
              ipaFromCodes(typed));
    EXPECT_EQ(probes, 4) << "no file checked for typing";

    saveWordClips(q, [&](const std::string&, const Segment&, const std::string& path,
                         std::string*) { return onDisk.insert(fileNamePart(path)).second; });
    EXPECT_EQ(marks()[0], u"differs, clip, segment");
    EXPECT_EQ(probes, 8) << "clips written: every word is looked for again";

    // Same file name in another folder, so every cached answer is stale.
    q.sample.samplePath = "/elsewhere/kim.qen";
    marks();
    EXPECT_EQ(probes, 12) << "another folder";
    // A second build in the same folder is answered from the cache.
    marks();
    EXPECT_EQ(probes, 12);
}

TEST(SampleTable, GoingToAWordStoresTheWordOnShowFirst) {
    FakeWorld world;
    Quenlith& q = *world.q;
    testing::loadSample(q, kWords);
    // Typed into the form for word 0 but not stored yet.
    q.form.remark.text = "typed, not yet stored";
    goToWord(q, 3);
    EXPECT_EQ(q.sample.currentIndex, 3);
    EXPECT_EQ(q.form.gloss.text, "Caf\xE9");
    // The unsaved remark went to the word that was shown, not to word 3.
    EXPECT_EQ(q.sample.entries[0].remark, "typed, not yet stored");
}

TEST(SampleTable, GoingToAWordStopsAtTheEntryRules) {
    FakeWorld world;
    Quenlith& q = *world.q;
    testing::loadSample(q, kWords);
    // An empty Transcription breaks the entry rule, so leaving word 0 must fail.
    q.form.transcription.text.clear();
    goToWord(q, 2);
    EXPECT_EQ(q.sample.currentIndex, 0);
    // The move is refused with exactly the required-field message.
    EXPECT_EQ(world.messages.texts(), std::vector<std::string>{testing::kRequired});
}

} // namespace
} // namespace quenlith
