/*
 * Tests the New Second Transcription command. The fixture writes a first transcriber's sample with
 * a remark on word 6, plus a segment file giving its first two words segments of first.wav. The
 * command then runs with the open dialog answered from a queue. The first test checks that the new
 * sample keeps the words, targets, segments and recording but has empty transcriptions, empty
 * remarks and no path. It also checks that saving under a new name leaves first.qen byte for byte
 * and writes the segments beside the new file. The second test checks that a cancelled, missing or
 * non-sample answer keeps the sample on show, with a warning only for the last two.
 */
#include "app/analysis/agreement.h"
#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "app/sample/sample_commands.h"
#include "core/file_util.h"
#include "kt/sample_file.h"
#include "kt/segment_file.h"
#include "support/fake_platform.h"
#include "support/two_transcriptions.h"

#include <QDir>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

// KT's data folder data/ holding the first transcriber's sample, whose first two words have
// segments of first.wav kept beside it.
struct FirstTranscriber {
    FirstTranscriber() {
        world.useKtFolder();
        q.config.settingsFile = world.os.settingsPath;
        q.form.gloss.rows = {""};
        // The first transcriber's remark on word 6 tells what was heard.
        std::string first = testing::firstTranscriptionFile();
        // The search text is 13 characters long, so exactly "fish,fIS,fIS," is replaced and the
        // remark lands after its third comma. If the text were not found, find would give npos and
        // replace would throw std::out_of_range.
        first.replace(first.find("fish,fIS,fIS,"), 13, "fish,fIS,fIS,heard as fIs");
        firstPath = world.write("data/first.qen", first);
        // The segment file is built from a loaded copy of the same text, so the glosses it records
        // match the words of first.qen.
        SampleDocument withSegments;
        loadSampleInto(withSegments, readSampleFile(first).value(), {});
        // Both paths are set before the segment file is written so that it can name the recording;
        // with both in data/, the test below expects the bare name first.wav.
        withSegments.samplePath = firstPath;
        withSegments.recordingPath = world.path("data/first.wav");
        // Only words 1 and 2 get segments, so any segment file copied from this sample holds
        // exactly two lines.
        withSegments.entries[0].segment = Segment{100, 600};
        withSegments.entries[1].segment = Segment{900, 1500};
        world.write("data/first.qseg", writeSegmentFile(segmentFileFrom(withSegments)));
    }
    FakeWorld world;
    Quenlith& q = *world.q;
    std::string firstPath;
};

TEST(NewSecondTranscription, SameWordsTargetsAndSegmentsWithEveryTranscriptionAndRemarkEmpty) {
    FirstTranscriber t;
    const std::string firstBytes = t.world.read(t.firstPath);
    // The command takes the queued dialog answer as the first transcription to copy.
    t.world.dialogs.openAnswers.push_back(t.firstPath);
    newSecondTranscriptionCommand(t.q);

    const SampleDocument& s = t.q.sample;
    // lastIndex is zero-based: 6 means the seven words of the first sample, so the loop below runs
    // i from 0 to 6.
    ASSERT_EQ(s.lastIndex, 6);
    EXPECT_EQ(s.entries[1].gloss, "ship");
    EXPECT_EQ(s.entries[1].target, "SIp");
    for (int i = 0; i <= s.lastIndex; ++i) {
        // Word 6 (index 5) carried a remark in first.qen, and that remark must be dropped along
        // with the rest.
        EXPECT_EQ(s.entries[static_cast<std::size_t>(i)].transcription, "") << "word " << i + 1;
        EXPECT_EQ(s.entries[static_cast<std::size_t>(i)].remark, "") << "word " << i + 1;
    }
    EXPECT_EQ(t.q.form.transcription.text, "");
    EXPECT_EQ(s.entries[1].segment, (Segment{900, 1500}));
    EXPECT_EQ(s.recordingPath, t.world.path("data/first.wav"));
    // A new sample: untitled, unsaved, so that Save asks for its name.
    EXPECT_EQ(s.samplePath, "");
    EXPECT_EQ(t.q.form.caption, "Quenlith - Untitled");
    // change is 1: the new sample counts as altered although no file holds it yet.
    EXPECT_EQ(s.change, 1);

    // The second transcriber transcribes and saves under a new name; the first sample is
    // untouched and the segments go beside the new one.
    const char* heard[] = {"k\xC3p", "sIb", "bo\x83Ut", "d\x8Dg", "\xC3n", "fIS", "h\x51t"};
    // Seven transcriptions, one per word, are written straight into the entries rather than
    // through the form.
    for (std::size_t i = 0; i < 7; ++i)
        t.q.sample.entries[i].transcription = heard[i];
    showEntry(t.q, 0);
    const std::string secondPath = t.world.path("data/second.qen");
    // The sample has no path, so saveCommand asks for one and takes data/second.qen from the
    // queue.
    t.world.dialogs.saveAnswers.push_back(secondPath);
    saveCommand(t.q);
    // firstBytes was read before the command ran, so any write to first.qen would show here.
    EXPECT_EQ(t.world.read(t.firstPath), firstBytes);
    const auto second = readSampleFile(t.world.read(secondPath));
    ASSERT_TRUE(second.ok());
    ASSERT_EQ(second.value().words.size(), 7u);
    EXPECT_EQ(second.value().words[1].transcription, "sIb");
    EXPECT_EQ(second.value().words[1].target, "SIp");
    // The segment file takes the new sample's base name with .qseg and still names first.wav,
    // because the recording did not move.
    const auto segments = readSegmentFile(t.world.read(t.world.path("data/second.qseg")));
    ASSERT_TRUE(segments.ok());
    EXPECT_EQ(segments.value().recording, "first.wav");
    EXPECT_EQ(segments.value().lines.size(), 2u);
}

TEST(NewSecondTranscription, CancelledOrUnreadableLeavesTheSampleOnShow) {
    struct Case {
        const char* answer; // relative to the temporary folder; empty cancels
        bool warns;
    };
    // An empty answer is a cancelled dialog; the other two name files that cannot be opened as
    // samples.
    const Case cases[] = {{"", false}, {"data/missing.qen", true}, {"data/list.wdl", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        FirstTranscriber t;
        // The fixture's state is replaced by a one-word sample with a path, so any change made by
        // the command shows in the transcription or the path.
        t.q.sample.lastIndex = 0;
        t.q.sample.entries[0].gloss = "kept";
        t.q.sample.entries[0].transcription = "kEpt";
        t.q.sample.entries[0].snapshot = t.q.sample.entries[0].joined();
        t.q.sample.samplePath = t.world.path("data/kept.qen");
        t.q.form.gloss.rows = {"kept"};
        showEntry(t.q, 0);
        // *c.answer tests the first character: the empty string queues an empty answer, and any
        // other answer becomes a full path inside the fake world.
        t.world.dialogs.openAnswers.push_back(*c.answer ? t.world.path(c.answer) : "");
        newSecondTranscriptionCommand(t.q);
        EXPECT_EQ(t.q.sample.entries[0].transcription, "kEpt");
        EXPECT_EQ(t.q.sample.samplePath, t.world.path("data/kept.qen"));
        // A warning shows as a message in the list, so the list is empty exactly when no warning
        // is expected.
        EXPECT_EQ(t.world.messages.shown.empty(), !c.warns);
    }
}

} // namespace
} // namespace quenlith
