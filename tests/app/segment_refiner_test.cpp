/*
 * Tests segment refinement. refinedBoundaries fits the word spans a speech engine heard into a
 * stretch whose outer edges stay put. stretchesToRefine picks runs of words said without a pause
 * and notes words it must leave. applySegmentChanges writes a change back only where the word
 * still has the segment the change started from. The SpokenStretch tests synthesize speech into a
 * temporary folder and run refineSegments end to end, skipping when no speech model is present,
 * and a last test checks the error for a missing model file. sampleOf builds the documents, and
 * expectSoundStretch checks what every refined stretch must keep.
 */
#include "app/speech/segment_refiner.h"
#include "support/spoken_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace quenlith {
namespace {

// Codes: I ɪ, S ʃ, \xC3 ʌ, E ɛ, Q æ, A ɑ, \x7B ʀ (a sound the model lacks).

struct Word {
    std::string gloss;
    std::string target;
    std::optional<Segment> segment;
};

// Fills entries 0 to n-1 and sets lastIndex to n-1, so an empty list gives lastIndex -1.
SampleDocument sampleOf(const std::vector<Word>& words) {
    SampleDocument sample;
    for (std::size_t i = 0; i < words.size(); ++i) {
        sample.entries[i].gloss = words[i].gloss;
        sample.entries[i].target = words[i].target;
        sample.entries[i].segment = words[i].segment;
    }
    sample.lastIndex = static_cast<int>(words.size()) - 1;
    return sample;
}

// The segments `after` must be for a stretch that had `before`: its first start and its
// furthest end kept, in order, none shorter than `minimumMs`.
void expectSoundStretch(const std::vector<Segment>& before, const std::vector<Segment>& after,
                        long long minimumMs) {
    // A count mismatch ends the check here, before front() and back() are used below.
    ASSERT_EQ(after.size(), before.size());
    // The stretch ends at the furthest end, not at the last segment's: for 0-700 and 300-600 it
    // ends at 700.
    long long end = 0;
    for (const Segment& segment : before)
        end = std::max(end, segment.endMs);
    EXPECT_EQ(after.front().startMs, before.front().startMs);
    EXPECT_EQ(after.back().endMs, end);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Every word keeps at least minimumMs, and each starts at or after the previous one's end,
        // so refined words never overlap.
        EXPECT_GE(after[i].endMs - after[i].startMs, minimumMs) << i;
        if (i > 0) {
            EXPECT_GE(after[i].startMs, after[i - 1].endMs) << i;
        }
    }
}

TEST(RefinedBoundaries, MoveOnlyTheBoundariesInsideTheStretch) {
    struct Case {
        const char* what;
        std::vector<Segment> before;
        std::vector<Segment> heard;
        std::vector<Segment> expected; // empty: the stretch cannot be divided
    };
    // Traces: heard 900-1100 is clipped to start at the stretch's 1000 and 2100 to end at 2000,
    // with the 1100-1200 gap kept. Heard 0-600 and 400-1000 meet at 500. A stretch of 0-35 cannot
    // give two words 20 ms each, so it comes back empty.
    const std::vector<Case> cases = {
        {"heard inside: the inner boundaries follow, the outer edges stay",
         {{1000, 1500}, {1500, 1800}, {1800, 2400}},
         {{1050, 1320}, {1340, 1900}, {1910, 2350}},
         {{1000, 1320}, {1340, 1900}, {1910, 2400}}},
        {"heard past the stretch's edges (the engine hears a little around it)",
         {{1000, 1500}, {1500, 2000}},
         {{900, 1100}, {1200, 2100}},
         {{1000, 1100}, {1200, 2000}}},
        {"words heard overlapping meet halfway",
         {{0, 500}, {500, 1000}},
         {{0, 600}, {400, 1000}},
         {{0, 500}, {500, 1000}}},
        {"overlapping segments: the stretch ends at the furthest end",
         {{0, 700}, {300, 600}},
         {{20, 380}, {390, 650}},
         {{0, 380}, {390, 700}}},
        {"a word heard in no time, or outside the stretch, keeps the shortest length",
         {{1000, 1300}, {1300, 1600}, {1600, 1900}},
         {{1000, 1890}, {1890, 1890}, {1890, 1900}},
         {{1000, 1860}, {1860, 1880}, {1880, 1900}}},
        {"a stretch too short for its words", {{0, 20}, {20, 35}}, {{0, 20}, {20, 35}}, {}},
        {"no alignment", {{0, 500}, {500, 1000}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 20 is the shortest length in ms a word may keep. In the fifth case the middle word,
        // heard with no length, and the last, heard for 10 ms, each get 20, which pulls the first
        // word's end back from 1890 to 1860.
        const auto after = refinedBoundaries(c.before, c.heard, 20);
        EXPECT_EQ(after, c.expected);
        // The invariants are checked only when the stretch was divided.
        if (!after.empty()) expectSoundStretch(c.before, after, 20);
    }
}

TEST(StretchesToRefine, TakeWordsSaidWithoutAPauseAndNameTargetsTheModelCannotSay) {
    const std::string deleted = std::string("hat") + static_cast<char>(kDeletedMark);
    const SampleDocument sample = sampleOf({
        {"fish", "fIS", Segment{0, 400}},
        {"sun", "s\xC3n", Segment{400, 800}},
        {"big", "bIg", Segment{900, 1200}},    // a gap under a pause: the same stretch
        {"red", "rEd", Segment{1600, 2000}},   // after a pause: a new one, of one word
        {"cat", "kQt", Segment{3000, 3400}},   // after a pause
        {"dog", "", Segment{3400, 3800}},      // no Target: left as it is, ends the stretch
        {"mop", "mAp", Segment{3800, 4200}},
        {"rue", "\x7B" "u", Segment{4200, 4600}}, // a sound the model lacks
        {"bus", "b\xC3s", Segment{4600, 5000}},
        {"fan", "fQn", std::nullopt},          // no segment
        {"kid", "kId", Segment{6000, 6500}},
        {deleted, "hQt", Segment{6500, 6700}}, // marked deleted
        {"bed", "bEd", Segment{7000, 7500}},
        {"map", "mQp", Segment{7300, 7900}},   // overlaps the one before: still one stretch
        {"pen", "pEn", Segment{7100, 7200}},   // starts before the one before it: not
        {"top", "tAp", Segment{7250, 7600}},   // follows pen within the gap
    });
    std::vector<RefineNote> notes;
    const auto stretches = stretchesToRefine(sample, {}, &notes);
    // fish, sun and big form one run across a short gap. red, cat, mop, bus and kid each end up
    // alone, and a lone word is never refined. bed and map overlap and stay together, while pen
    // starts before map and so begins a new run with top.
    EXPECT_EQ(stretches, (std::vector<std::vector<int>>{{0, 1, 2}, {12, 13}, {14, 15}}));
    // Only rue gives a note; the words with no Target, no segment or the deleted mark are passed
    // over without one.
    ASSERT_EQ(notes.size(), 1U);
    EXPECT_EQ(noteText(sample, notes[0]),
              "word 8 (rue): its Target holds a sound the speech model lacks; its segment is "
              "left as it was");

    // firstNumber and lastNumber are 1-based word numbers: 2 to 3 covers indices 1 and 2, which
    // cuts the first run down to sun and big.
    RefineOptions part;
    part.firstNumber = 2;
    part.lastNumber = 3;
    EXPECT_EQ(stretchesToRefine(sample, part, nullptr), (std::vector<std::vector<int>>{{1, 2}}));
    part.lastNumber = 2; // one word alone is never refined
    EXPECT_TRUE(stretchesToRefine(sample, part, nullptr).empty());
}

TEST(ApplySegmentChanges, TakesOnlyWhereTheWordStillHasItsOldSegmentAndMarksTheChange) {
    SampleDocument sample = sampleOf({{"fish", "fIS", Segment{0, 400}},
                                      {"sun", "s\xC3n", Segment{400, 800}},
                                      {"big", "bIg", Segment{800, 1200}}});
    for (WordEntry& entry : sample.entries)
        entry.snapshot = entry.joined();
    // big's change expects 900-1200, but big now has 800-1200, so that change must not be taken.
    const std::vector<SegmentChange> changes = {{0, 1, "fish", {0, 400}, {0, 350}},
                                                {1, 2, "sun", {400, 800}, {360, 700}},
                                                {2, 3, "big", {900, 1200}, {710, 1200}}};
    // The return value counts the changes taken: 2 of the 3.
    EXPECT_EQ(applySegmentChanges(sample, changes), 2);
    EXPECT_EQ(sample.entries[0].segment, (Segment{0, 350}));
    EXPECT_EQ(sample.entries[1].segment, (Segment{360, 700}));
    EXPECT_EQ(sample.entries[2].segment, (Segment{800, 1200})) << "it had moved since";
    EXPECT_TRUE(sample.segmentsChanged);
    EXPECT_EQ(sample.change, 1);

    SampleDocument untouched = sampleOf({{"fish", "fIS", Segment{0, 500}}});
    // The one-word sample's 0-500 matches no change's starting segment, so nothing is taken and
    // segmentsChanged stays false.
    EXPECT_EQ(applySegmentChanges(untouched, changes), 0);
    EXPECT_FALSE(untouched.segmentsChanged);
}

// Recordings made here with espeak-ng, words joined without a pause where the test says.
class SpokenStretch : public ::testing::Test {
  protected:
    void SetUp() override {
        // A missing model skips the test, but missing synthesis tools fail it.
        if (!missingSpeechModel(kSpeechModelFolder).empty()) GTEST_SKIP() << "no speech model";
        ASSERT_TRUE(testing::canSpeakWords())
            << "espeak-ng and sox are needed (setup.sh installs them)";
        // mkdtemp replaces the XXXXXX in place and creates the folder, returning null on failure.
        char name[] = "/tmp/quenlith-refine-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override {
        // folder_ stays empty when SetUp skipped or stopped before mkdtemp, so nothing is removed
        // then.
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    testing::SpokenWords say(const std::vector<std::string>& words) {
        auto spoken = testing::speakWords(folder_, words);
        // There is one time for each boundary between words plus the start and the end: 3 words
        // give 4.
        EXPECT_EQ(spoken.joinsMs.size(), words.size() + 1) << "espeak-ng or sox failed";
        return spoken;
    }

    std::string folder_;
};

TEST_F(SpokenStretch, BoundariesMoveToWhereTheWordsMeet) {
    const auto spoken = say({"fish", "sun", "big"});
    ASSERT_EQ(spoken.joinsMs.size(), 4U);
    const std::vector<long long>& at = spoken.joinsMs;
    // Split wrongly: fish takes the start of sun, big the end of sun.
    const SampleDocument sample = sampleOf({{"fish", "fIS", Segment{at[0], at[1] + 150}},
                                            {"sun", "s\xC3n", Segment{at[1] + 150, at[2] - 120}},
                                            {"big", "bIg", Segment{at[2] - 120, at[3]}}});
    RefineResult result;
    std::string error;
    ASSERT_TRUE(refineSegments(sample, spoken.samples, {}, &result, &error)) << error;
    EXPECT_EQ(result.stretches, 1);
    EXPECT_TRUE(result.notes.empty());
    SampleDocument refined = sample;
    // The changes go to a copy, so sample keeps the original segments for the comparison.
    applySegmentChanges(refined, result.changes);
    std::vector<Segment> before, after;
    for (int i = 0; i < 3; ++i) {
        before.push_back(*sample.entries[static_cast<std::size_t>(i)].segment);
        after.push_back(*refined.entries[static_cast<std::size_t>(i)].segment);
    }
    expectSoundStretch(before, after, 20);
    constexpr long long kToleranceMs = 50;
    EXPECT_NEAR(after[0].endMs, at[1], kToleranceMs);
    EXPECT_NEAR(after[1].startMs, at[1], kToleranceMs);
    EXPECT_NEAR(after[1].endMs, at[2], kToleranceMs);
    EXPECT_NEAR(after[2].startMs, at[2], kToleranceMs);
}

TEST_F(SpokenStretch, ACancelKeepsTheStretchesAlignedBeforeIt) {
    // Two stretches, a pause of 600 ms between them.
    const auto spoken = say({"red", "cat"});
    const auto second = testing::speakWords(folder_, {"mop", "bus"}, 300);
    ASSERT_EQ(second.joinsMs.size(), 3U);
    std::vector<std::int16_t> audio = spoken.samples;
    audio.insert(audio.end(), second.samples.begin(), second.samples.end());
    const std::vector<long long>& a = spoken.joinsMs;
    std::vector<long long> b = second.joinsMs;
    // The second clip is appended after the first, so its joins shift by the first clip's length
    // in ms.
    for (long long& ms : b)
        ms += spoken.endMs();
    const SampleDocument sample = sampleOf({{"red", "rEd", Segment{a[0], a[1] + 100}},
                                            {"cat", "kQt", Segment{a[1] + 100, a[2]}},
                                            {"mop", "mAp", Segment{b[0], b[1] + 100}},
                                            {"bus", "b\xC3s", Segment{b[1] + 100, b[2]}}});
    RefineResult result;
    std::string error;
    int calls = 0;
    // The callback is called here only once, with done 1 and total 2; returning false stops the
    // run before the second stretch.
    ASSERT_TRUE(refineSegments(sample, audio, {}, &result, &error, [&](int done, int total) {
        ++calls;
        EXPECT_EQ(total, 2);
        return done < 1;
    })) << error;
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result.stretches, 1);
    // Changes from the finished stretch are kept, and all of them fall on indices 0 and 1.
    ASSERT_FALSE(result.changes.empty());
    for (const SegmentChange& change : result.changes)
        EXPECT_LT(change.index, 2) << "the second stretch was not aligned";
}

TEST_F(SpokenStretch, AStretchTheEngineCannotAlignIsLeftAndNamed) {
    // A tenth of a second of the recording: too short for the six sounds of the two words.
    const auto spoken = say({"fish"});
    // At 16 samples per ms, samples 4800 to 6400 are the 300-400 ms span: 1600 samples, or 100 ms.
    const std::vector<std::int16_t> clip(spoken.samples.begin() + 16 * 300,
                                         spoken.samples.begin() + 16 * 400);
    const SampleDocument sample = sampleOf({{"fish", "fIS", Segment{0, 50}},
                                            {"sun", "s\xC3n", Segment{50, 100}}});
    RefineResult result;
    std::string error;
    // The call still returns true: a stretch the engine cannot align becomes a note, not an error.
    ASSERT_TRUE(refineSegments(sample, clip, {}, &result, &error)) << error;
    EXPECT_TRUE(result.changes.empty());
    ASSERT_EQ(result.notes.size(), 1U);
    EXPECT_EQ(noteText(sample, result.notes[0]),
              "words 1-2 (fish, sun): the speech engine could not align them; their segments "
              "are left as they were");
}

TEST(RefineSegments, NamesTheModelFileThatIsMissing) {
    const SampleDocument sample = sampleOf({{"fish", "fIS", Segment{0, 400}},
                                            {"sun", "s\xC3n", Segment{400, 800}}});
    RefineOptions options;
    options.modelFolder = "/nonexistent/en-us";
    RefineResult result;
    std::string error;
    // 16000 samples is one second of silence at 16 samples per ms; the call fails on the model
    // folder and the error names the missing file with its folder.
    EXPECT_FALSE(refineSegments(sample, std::vector<std::int16_t>(16000), options, &result,
                                &error));
    EXPECT_NE(error.find("/nonexistent/en-us/mdef is missing"), std::string::npos) << error;
}

} // namespace
} // namespace quenlith
