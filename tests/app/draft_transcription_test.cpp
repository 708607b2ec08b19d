/*
 * Tests the speech drafting path: decodeForSpeech turns a RecordingDecoder's blocks into 16 kHz
 * 16-bit samples, wordsToDraft picks the words that have a segment and a usable Target,
 * draftTranscriptions and SpeechEngine rank candidate pronunciations against audio, and the review
 * functions write accepted drafts into a SampleDocument. ToneDecoder feeds a generated sine tone
 * through the decoder interface, and sampleOfWords holds one word for each reason a word is
 * skipped. Tests that need the installed speech model skip themselves when missingSpeechModel
 * reports a gap.
 */
#include "app/audio/recording.h"
#include "app/speech/draft_review.h"
#include "app/speech/draft_transcription.h"
#include "kt/sample_document.h"
#include "kt/sample_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

// PocketSphinx 0.8 leaks a few dozen bytes each time the phone loop's result is read
// (allphone_search_hyp); the sanitizer build's leak check is told to let that one pass.
extern "C" const char* __lsan_default_suppressions() {
    // The stack of that leak often ends inside sphinxbase's allocator, built without frame
    // pointers, so the library itself is named as well.
    return "leak:allphone_search_hyp\nleak:libsphinxbase.so\n";
}

namespace quenlith {
namespace {

// A tone of `hz` at `rate` samples a second, delivered in blocks of `blockSize`.
class ToneDecoder final : public RecordingDecoder {
  public:
    // Calls start once with the rate and sample count, then block for consecutive slices of at
    // most blockSize samples; when fails is set it writes the error and returns before calling
    // either.
    bool decode(const std::string&, const std::function<void(int, long long)>& start,
                const std::function<void(const float*, std::size_t)>& block,
                std::string* error) override {
        if (fails) {
            *error = "It cannot be decoded: broken.";
            return false;
        }
        std::vector<float> samples(static_cast<std::size_t>(rate * seconds));
        // The tone has amplitude 0.5 of full scale, the peak the resampling test expects.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5F * static_cast<float>(std::sin(2 * M_PI * hz * i / rate));
        start(rate, static_cast<long long>(samples.size()));
        // The last slice may be shorter: at 22050 Hz with blocks of 1000 there are 22 full blocks
        // and one of 50.
        for (std::size_t at = 0; at < samples.size(); at += blockSize)
            block(samples.data() + at, std::min(blockSize, samples.size() - at));
        return true;
    }
    int rate = 44100;
    double seconds = 1.0;
    double hz = 440;
    std::size_t blockSize = 8192;
    bool fails = false;
};

TEST(DecodeForSpeech, ResamplesAnyRateTo16kHzKeepingLengthAndLoudness) {
    // One second of tone at each rate must come out as about 16000 samples, within 20.
    for (const int rate : {8000, 16000, 22050, 44100, 48000}) {
        ToneDecoder decoder;
        decoder.rate = rate;
        decoder.blockSize = 1000; // many blocks: the converter keeps its state across them
        std::vector<std::int16_t> samples;
        std::string error;
        ASSERT_TRUE(decodeForSpeech(decoder, "rec.wav", &samples, &error)) << error;
        EXPECT_NEAR(static_cast<double>(samples.size()), 16000.0, 20.0) << rate;
        // The middle of the tone keeps its peak (0.5 of full scale) and its pitch.
        int peak = 0, crossings = 0;
        // Only samples 4000 to 12000, the middle half second, are measured, away from both ends of
        // the converted signal; starting at 4000 also keeps i - 1 in range.
        for (std::size_t i = 4000; i < 12000; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            crossings += (samples[i - 1] < 0) != (samples[i] < 0);
        }
        // Half of full scale is about 16383 as a 16-bit sample.
        EXPECT_NEAR(peak, 16383, 400) << rate;
        // A 440 Hz tone crosses zero 880 times a second, so 440 times in half a second.
        EXPECT_NEAR(crossings, 2 * 440 / 2, 4) << rate; // half a second of 440 Hz
    }
}

// The decoder's message comes back unchanged.
TEST(DecodeForSpeech, PassesOnTheDecodersError) {
    ToneDecoder decoder;
    decoder.fails = true;
    std::vector<std::int16_t> samples;
    std::string error;
    EXPECT_FALSE(decodeForSpeech(decoder, "rec.wav", &samples, &error));
    EXPECT_EQ(error, "It cannot be decoded: broken.");
}

// Codes: E ɛ, Q æ, \x7B ʀ (a sound the model lacks).
SampleDocument sampleOfWords() {
    SampleDocument sample;
    // Fills one entry by index; the word numbers used below are index + 1.
    const auto word = [&](int index, std::string gloss, std::string target,
                          std::optional<Segment> segment) {
        sample.entries[static_cast<std::size_t>(index)].gloss = std::move(gloss);
        sample.entries[static_cast<std::size_t>(index)].target = std::move(target);
        sample.entries[static_cast<std::size_t>(index)].segment = segment;
    };
    word(0, "red", "rEd", Segment{0, 500});
    word(1, "hat", "hQt", std::nullopt);
    // kDeletedMark appended to the gloss marks this word deleted.
    word(2, std::string("cat") + static_cast<char>(kDeletedMark), "kQt", Segment{600, 900});
    word(3, "rue", "\x7B" "u", Segment{1000, 1400});
    word(4, "dog", "", Segment{1500, 1800});
    word(5, "bed", "bEd", Segment{1900, 2300});
    sample.lastIndex = 5;
    return sample;
}

TEST(WordsToDraft, TakesSegmentedWordsAndSaysWhyOthersAreSkipped) {
    std::vector<SkippedWord> skipped;
    // Only indices 0 and 5 are drafted; skipped words are reported by number: 2 hat has no
    // segment, 3 cat is deleted, 4 rue's Target holds a sound the model lacks, 5 dog has an empty
    // Target.
    EXPECT_EQ(wordsToDraft(sampleOfWords(), {}, &skipped), (std::vector<int>{0, 5}));
    std::vector<std::pair<int, std::string>> reasons;
    for (const SkippedWord& s : skipped)
        reasons.emplace_back(s.number, s.reason);
    EXPECT_EQ(reasons, (std::vector<std::pair<int, std::string>>{
                           {2, "no segment"},
                           {3, "marked deleted"},
                           {4, "its Target holds a sound the speech model lacks"},
                           {5, "no Target"}}));

    // firstNumber and lastNumber limit by word number: 2 to 5 covers only the four skipped words,
    // so nothing is drafted.
    DraftOptions some;
    some.firstNumber = 2;
    some.lastNumber = 5;
    skipped.clear();
    EXPECT_TRUE(wordsToDraft(sampleOfWords(), some, &skipped).empty());
    EXPECT_EQ(skipped.size(), 4U);
    // A range running past the last word is accepted and takes word 6, index 5; skipped may be
    // nullptr.
    some.firstNumber = 6;
    some.lastNumber = 99; // past the sample's end
    EXPECT_EQ(wordsToDraft(sampleOfWords(), some, nullptr), (std::vector<int>{5}));
}

TEST(DraftTranscriptions, NamesTheModelFileThatIsMissing) {
    DraftOptions options;
    options.modelFolder = "/nonexistent/en-us";
    DraftResult result;
    std::string error;
    // The model is checked before the audio is used, and SpeechEngine::create gives the same text
    // when it returns nullptr.
    EXPECT_FALSE(draftTranscriptions(sampleOfWords(), std::vector<std::int16_t>(48000), options,
                                     &result, &error));
    EXPECT_NE(error.find("/nonexistent/en-us/mdef is missing"), std::string::npos) << error;
    EXPECT_NE(error.find("pocketsphinx-en-us"), std::string::npos) << error;

    std::string reason;
    EXPECT_EQ(SpeechEngine::create("/nonexistent/en-us", &reason), nullptr);
    EXPECT_EQ(reason, error);
}

TEST(DraftTranscriptions, ACancelKeepsTheDraftsMadeBeforeIt) {
    if (!missingSpeechModel(kSpeechModelFolder).empty()) GTEST_SKIP() << "no speech model";
    DraftOptions options;
    options.threads = 1;
    DraftResult result;
    std::string error;
    int calls = 0;
    // Quiet noise: the engine drafts something or finds no speech; either way one word only.
    std::vector<std::int16_t> audio(16000 * 3);
    // A repeating pattern between -100 and 99, 48000 samples long.
    for (std::size_t i = 0; i < audio.size(); ++i)
        audio[i] = static_cast<std::int16_t>((i * 7919) % 200 - 100);
    ASSERT_TRUE(draftTranscriptions(sampleOfWords(), audio, options, &result, &error,
                                    [&](int done, int total) {
                                        ++calls;
                                        EXPECT_EQ(total, 2);
                                        return done < 1;
                                    }))
        << error;
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(calls, 1);
    EXPECT_LE(result.words.size(), 1U);
    // Whatever was kept before the cancel belongs to word 1 only.
    for (const WordDraft& word : result.words) {
        EXPECT_EQ(word.number, 1);
        EXPECT_GE(word.confidence, 0.5);
        EXPECT_LE(word.confidence, 1.0);
    }
}

TEST(SpeechEngine, TakesFurtherOnlyWhatRefinesTheBestOfTheFirstRound) {
    if (!missingSpeechModel(kSpeechModelFolder).empty()) GTEST_SKIP() << "no speech model";
    std::string error;
    auto engine = SpeechEngine::create(kSpeechModelFolder, &error);
    ASSERT_TRUE(engine) << error;
    // A vowel-like buzz between two quiet stretches: every candidate can be aligned to it.
    std::vector<std::int16_t> clip(16000);
    // Samples 3200 to 12800 hold a 120 Hz buzz of 20 harmonics, each at 1/harmonic strength and
    // scaled by 4000; the rest stays silent.
    for (std::size_t i = 3200; i < 12800; ++i) {
        double value = 0;
        for (int harmonic = 1; harmonic <= 20; ++harmonic)
            value += std::sin(2 * M_PI * 120 * harmonic * static_cast<double>(i) / 16000) /
                     harmonic;
        clip[i] = static_cast<std::int16_t>(4000 * value);
    }
    // The prior orders the first round far beyond what is heard: 0, 1, 2 are its best three.
    const std::vector<SpokenCandidate> candidates = {
        {"K AH P", 0, {}},       {"T AH P", 1e6, {}}, {"G AH P", 2e6, {}},
        {"K AH", 3e6, {}},       {"AH P", 4e6, {}},
        {"D AH P", 1e6, {1}},    // refines one of the best: aligned
        {"T AH", 3e6, {3}},      // refines only the fourth: not
        {"G AH", 4e6, {4, 2}},   // refines the fifth, and the third: aligned
        {"AH", 7e6, {3, 4}},     // not
    };
    // Each SpokenCandidate holds phones, a prior and the first-round indices it refines; as the
    // cases show, a refining candidate is aligned only when one of those indices is among the best
    // three, here 0, 1 and 2. The limit is one more than the candidate count, so it cuts none.
    const auto ranked = engine->rank(clip, candidates, candidates.size() + 1, 1e9);
    std::set<int> aligned;
    for (const RankedCandidate& r : ranked)
        aligned.insert(r.index);
    for (int first : {0, 1, 2, 3, 4})
        ASSERT_EQ(aligned.count(first), 1U) << "first round " << first << " not aligned";
    EXPECT_EQ(aligned.count(5), 1U);
    EXPECT_EQ(aligned.count(6), 0U);
    EXPECT_EQ(aligned.count(7), 1U);
    EXPECT_EQ(aligned.count(8), 0U);
    EXPECT_EQ(ranked.front().index, 0);
    // Results come sorted by score, highest first, with index 0 leading.
    for (std::size_t i = 1; i < ranked.size(); ++i)
        EXPECT_GE(ranked[i - 1].score, ranked[i].score);
}

} // namespace
} // namespace quenlith

namespace quenlith {
namespace {

// Copies gloss and target from the sample so acceptDraft can tell whether the word changed after
// drafting; number is index + 1.
WordDraft draftFor(const SampleDocument& sample, int index, std::string codes) {
    WordDraft draft;
    draft.index = index;
    draft.number = index + 1;
    draft.gloss = sample.entries[static_cast<std::size_t>(index)].gloss;
    draft.target = sample.entries[static_cast<std::size_t>(index)].target;
    draft.draft = std::move(codes);
    return draft;
}

TEST(DraftReview, AcceptsOnlyIntoAnEmptyTranscriptionAndMarksTheRemark) {
    SampleDocument sample = sampleOfWords();
    sample.entries[0].remark = "said twice";
    sample.entries[5].transcription = "bEt"; // typed by the clinician
    DraftResult result;
    result.words = {draftFor(sample, 0, "wEd"), draftFor(sample, 5, "bEd")};

    // acceptAllDrafts returns how many drafts it wrote: word 1's empty Transcription takes wEd and
    // its Remark gains the prefix (draft) with a space, while word 6 keeps its typed bEt; change
    // counts one edit.
    EXPECT_EQ(acceptAllDrafts(sample, result), 1);
    EXPECT_EQ(sample.entries[0].transcription, "wEd");
    EXPECT_EQ(sample.entries[0].remark, "(draft) said twice");
    EXPECT_TRUE(isUnconfirmedDraft(sample.entries[0]));
    EXPECT_EQ(sample.entries[5].transcription, "bEt") << "a typed Transcription is kept";
    EXPECT_FALSE(isUnconfirmedDraft(sample.entries[5]));
    EXPECT_EQ(sample.change, 1);

    std::string reason;
    EXPECT_FALSE(acceptDraft(sample, result.words[1], &reason));
    EXPECT_EQ(reason, "it already has a Transcription");

    // confirmDraft takes the mark off the Remark and keeps the Transcription.
    confirmDraft(sample, 0);
    EXPECT_EQ(sample.entries[0].remark, "said twice");
    EXPECT_EQ(sample.entries[0].transcription, "wEd");
    EXPECT_FALSE(isUnconfirmedDraft(sample.entries[0]));
}

TEST(DraftReview, RefusesADraftOfAWordThatChangedOrHasNoRoomForTheMark) {
    SampleDocument sample = sampleOfWords();
    const WordDraft red = draftFor(sample, 0, "wEd");
    // A Target edited after drafting makes the draft stale, so nothing is written.
    sample.entries[0].target = "rEt"; // edited after drafting
    std::string reason;
    EXPECT_FALSE(acceptDraft(sample, red, &reason));
    EXPECT_EQ(reason, "the word changed since it was drafted");
    EXPECT_EQ(sample.entries[0].transcription, "");

    // A Remark of kRemarkLimit - 3 characters leaves no room for the mark.
    sample.entries[5].remark = std::string(kRemarkLimit - 3, 'x');
    EXPECT_FALSE(acceptDraft(sample, draftFor(sample, 5, "bEd"), &reason));
    EXPECT_EQ(reason, "its Remark has no room for the draft mark");
    EXPECT_EQ(sample.entries[5].transcription, "");

    sample.entries[5].remark.clear();
    EXPECT_TRUE(acceptDraft(sample, draftFor(sample, 5, "bEd")));
    // On an empty Remark the mark has no trailing space, and confirming leaves the Remark empty.
    EXPECT_EQ(sample.entries[5].remark, "(draft)");
    confirmDraft(sample, 5);
    EXPECT_EQ(sample.entries[5].remark, "");
}

} // namespace
} // namespace quenlith
