/*
 * Checks doDraftJob, which drafts transcriptions for the words of a DraftJob and reports progress
 * through a DraftProgress callback that can stop it. The model folder is checked before any
 * progress is reported, and tests that need the real model skip themselves when missingSpeechModel
 * reports something missing in kSpeechModelFolder.
 */
#include "app/speech/draft_commands.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

// One word with a segment of `recording`.
DraftJob jobFor(const std::string& recording) {
    // lastIndex and words are set to match the single entry filled in.
    DraftJob job;
    job.recording = recording;
    job.sample.entries[0].gloss = "red";
    job.sample.entries[0].target = "rEd";
    job.sample.entries[0].segment = Segment{0, 400};
    job.sample.lastIndex = 0;
    job.words = 1;
    return job;
}

TEST(DoDraftJob, SaysWhatIsMissingOrCannotBeDecoded) {
    DraftJob job = jobFor("/nonexistent/rec.wav");
    job.options.modelFolder = "/nonexistent/en-us";
    DraftResult result;
    std::string error;
    int reports = 0;
    // Counts each progress call and always continues, so reports shows whether drafting got that
    // far.
    const DraftProgress count = [&](int, int) { return ++reports > 0; };
    // The model is checked first: its missing file and the package that brings it.
    EXPECT_FALSE(doDraftJob(job, &result, &error, count));
    EXPECT_NE(error.find("/nonexistent/en-us/mdef is missing"), std::string::npos) << error;
    EXPECT_NE(error.find("pocketsphinx-en-us"), std::string::npos) << error;
    EXPECT_EQ(reports, 0);

    if (!missingSpeechModel(kSpeechModelFolder).empty()) GTEST_SKIP() << "no speech model";
    job.options.modelFolder = kSpeechModelFolder;
    error.clear();
    EXPECT_FALSE(doDraftJob(job, &result, &error, count));
    // rfind at position 0 tests that the error begins with this text, which ends in a carriage
    // return before the decoder's own message.
    EXPECT_EQ(error.rfind("The recording /nonexistent/rec.wav could not be decoded:\r", 0), 0U)
        << error;
    EXPECT_TRUE(result.words.empty());
}

TEST(DoDraftJob, ACancelBeforeTheFirstWordDraftsNothing) {
    if (!missingSpeechModel(kSpeechModelFolder).empty()) GTEST_SKIP() << "no speech model";
    DraftResult result;
    std::string error;
    // The callback stops at its first call; the job still returns true with cancelled set although
    // the recording does not exist, so the stop is taken before the recording is decoded.
    EXPECT_TRUE(doDraftJob(jobFor("/nonexistent/rec.wav"), &result, &error,
                           [](int, int) { return false; }));
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.words.empty());
}

} // namespace
} // namespace quenlith
