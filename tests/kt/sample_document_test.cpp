/*
 * Tests SampleDocument's bookkeeping. checkForChanges sets change to 1 when any entry up to
 * lastIndex differs exactly from its snapshot of joined(), and to 0 otherwise; slots above
 * lastIndex are ignored. count() is lastIndex plus one, isFull is false at 399 and true at 400,
 * and isMarkedDeleted looks only at a final 0xD7 byte.
 */
#include "kt/sample_document.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

TEST(SampleDocument, ChangeCheckComparesStoredEntriesWithSnapshots) {
    SampleDocument doc;
    doc.checkForChanges();
    EXPECT_EQ(doc.change, 0) << "a new sample has nothing to save";

    doc.lastIndex = 2;
    // Every slot is given a snapshot, so only the edit below makes a difference.
    for (auto& entry : doc.entries)
        entry.snapshot = entry.joined();
    doc.entries[2].remark = "said twice";
    doc.checkForChanges();
    EXPECT_EQ(doc.change, 1);

    doc.entries[2].snapshot = doc.entries[2].joined();
    doc.checkForChanges();
    EXPECT_EQ(doc.change, 0);

    // Slots above the sample are not part of it.
    doc.entries[3].gloss = "left over";
    doc.checkForChanges();
    EXPECT_EQ(doc.change, 0);

    // Exact comparison: case counts.
    doc.entries[1].snapshot = "CAT";
    doc.entries[1].gloss = "cat";
    doc.checkForChanges();
    EXPECT_EQ(doc.change, 1);
}

TEST(SampleDocument, EmptySampleAfterReadingNoWords) {
    SampleDocument doc;
    doc.lastIndex = -1;
    doc.entries[0].gloss = "stale";
    doc.checkForChanges();
    EXPECT_EQ(doc.change, 0);
    EXPECT_EQ(doc.count(), 0);
}

TEST(SampleDocument, FullAtFourHundredAndOneEntries) {
    SampleDocument doc;
    doc.lastIndex = 399;
    EXPECT_FALSE(doc.isFull());
    doc.lastIndex = 400;
    EXPECT_TRUE(doc.isFull());
    EXPECT_EQ(doc.count(), 401);
}

TEST(SampleDocument, DeletedMarkIsTheLastByteOnly) {
    EXPECT_TRUE(isMarkedDeleted("dog\xD7"));
    EXPECT_FALSE(isMarkedDeleted("d\xD7og"));
    EXPECT_FALSE(isMarkedDeleted(""));
}

} // namespace
} // namespace quenlith
