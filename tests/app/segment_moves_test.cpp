/*
 * Tests that word editing keeps each word's segment attached to that word. The fixture loads four
 * numbered words with the second on show and gives word index i the segment i*100 to i*100+100.
 * Each test runs one edit on the shown word. It then compares either the segment list, read by
 * segmentsOf up to lastIndex, or the lines segmentFileFrom would save.
 */
#include "app/entry/word_editing.h"
#include "kt/sample_document.h"
#include "kt/segment_file.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::loadSample;
using testing::numberedWords;

// Four words with a segment each: w1 0-100, w2 100-200, ...
std::vector<std::optional<Segment>> segmentsOf(const Quenlith& q) {
    // The vector's length follows the word count, so it has 5 entries after an insert.
    std::vector<std::optional<Segment>> out;
    for (int i = 0; i <= q.sample.lastIndex; ++i)
        out.push_back(q.sample.entries[static_cast<std::size_t>(i)].segment);
    return out;
}

struct SegmentMoves : ::testing::Test {
    void SetUp() override {
        loadSample(q, numberedWords(4), 1);
        for (int i = 0; i < 4; ++i)
            q.sample.entries[static_cast<std::size_t>(i)].segment =
                Segment{i * 100LL, i * 100LL + 100};
    }
    FakeWorld world;
    Quenlith& q = *world.q;
};

TEST_F(SegmentMoves, InsertMovesLaterSegmentsWithTheirWords) {
    // The new word lands at index 1, before the shown w2, and has no segment; w2 to w4 move down
    // one place with their segments.
    insertWord(q);
    EXPECT_EQ(segmentsOf(q),
              (std::vector<std::optional<Segment>>{Segment{0, 100}, std::nullopt, Segment{100, 200},
                                                   Segment{200, 300}, Segment{300, 400}}));
    EXPECT_EQ(q.sample.entries[2].gloss, "w2");
}

TEST_F(SegmentMoves, MergeSpansBothWords) {
    // Merging index 1 with index 2 joins the glosses with a space and spans from w2's start, 100,
    // to w3's end, 300.
    mergeWordWithNext(q);
    EXPECT_EQ(q.sample.entries[1].gloss, "w2 w3");
    EXPECT_EQ(q.sample.entries[1].segment, (Segment{100, 300}));
    EXPECT_FALSE(q.sample.entries[2].segment.has_value());
    // Saved, the merged word is the second and the deleted third is gone.
    EXPECT_EQ(segmentFileFrom(q.sample).lines,
              (std::vector<SegmentLine>{
                  {1, "w1", {0, 100}}, {2, "w2 w3", {100, 300}}, {3, "w4", {300, 400}}}));
}

TEST_F(SegmentMoves, MergeIntoAWordWithoutSegmentTakesTheNextOne) {
    // With w2's segment cleared, the merge has only w3's 200-300 to take.
    q.sample.entries[1].segment.reset();
    mergeWordWithNext(q);
    EXPECT_EQ(q.sample.entries[1].segment, (Segment{200, 300}));
}

TEST_F(SegmentMoves, DeletedWordTakesItsSegmentOutOfTheFile) {
    // Deleting the shown w2 closes up the file lines: w3 is numbered 2 yet keeps 200-300.
    deleteWord(q);
    EXPECT_EQ(segmentFileFrom(q.sample).lines,
              (std::vector<SegmentLine>{
                  {1, "w1", {0, 100}}, {2, "w3", {200, 300}}, {3, "w4", {300, 400}}}));
}

} // namespace
} // namespace quenlith
