/*
 * Drafts a transcription for each word by letting the speech engine choose among the likely
 * productions of its Target. wordsToDraft picks the words and notes why others are skipped.
 * draftTranscriptions shares the words among threads, each with its own engine, and cuts each
 * word's padded segment out of the 16-bit audio. draftWord scores the candidates from
 * draftCandidates with their prior costs, ranks them through the engine and turns the margin over
 * the runner-up into a confidence. The threads share an atomic next-word counter and a stop flag,
 * and a mutex guards the done count, the progress calls and the failure text.
 */
#include "app/speech/draft_transcription.h"

#include "app/audio/recording.h"
#include "app/speech/speech_library.h"
#include "kt/sample_document.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

namespace quenlith {

namespace {

// The score margin at which the confidence is about 0.73 (one unit of the logistic).
constexpr double kConfidenceScale = 60.0;

// A word's segment with a little of the quiet around it, so that a stop's release or a
// fricative's tail cut off by the segment's edge is heard; never into another word's segment.
Segment paddedSegment(const SampleDocument& sample, int index) {
    // Each side gets 100 ms of padding, clipped at 0 and at the nearest other segment on that
    // side. For a segment at 2000–2600, with the previous one ending at 1950 and the next starting
    // at 2800, the result is 1950–2700. A segment that overlaps this one limits neither side.
    constexpr long long kPadMs = 100;
    Segment span = *sample.entries[static_cast<std::size_t>(index)].segment;
    long long from = std::max(0LL, span.startMs - kPadMs);
    long long to = span.endMs + kPadMs;
    for (int i = 0; i < sample.count(); ++i) {
        const auto& other = sample.entries[static_cast<std::size_t>(i)].segment;
        if (i == index || !other) continue;
        if (other->endMs <= span.startMs) from = std::max(from, other->endMs);
        if (other->startMs >= span.endMs) to = std::min(to, other->startMs);
    }
    return {from, to};
}

} // namespace

bool decodeForSpeech(RecordingDecoder& decoder, const std::string& path,
                     std::vector<std::int16_t>* samples, std::string* error) {
    // The output is cleared first, so a failure leaves no stale audio. The result is false without
    // decoding when no speech library is available.
    samples->clear();
    const SpeechLibrary* library = speechLibrary(error);
    return library && library->decodeForSpeech(decoder, path, samples, error);
}

// Adds one weight per change: the four patterns that leave sounds out cost the deletion weight and
// every other pattern costs the substitution weight. With the defaults, FinalConsonantDeletion
// plus Stopping costs 450 + 150 = 600, and the Target itself costs 0.
double priorCost(const std::vector<ErrorPattern>& changes, const ScoringWeights& weights) {
    double cost = 0;
    for (ErrorPattern pattern : changes) {
        const bool deletes = pattern == ErrorPattern::FinalConsonantDeletion ||
                             pattern == ErrorPattern::InitialConsonantDeletion ||
                             pattern == ErrorPattern::ClusterReduction ||
                             pattern == ErrorPattern::WeakSyllableDeletion;
        cost += deletes ? weights.deletion : weights.substitution;
    }
    return cost;
}

// A negative margin is treated as 0, which gives 0.5. A margin of 60 gives 1/(1+e⁻¹) ≈ 0.73, and
// 120 gives about 0.88.
double confidenceOfMargin(double margin) {
    return 1.0 / (1.0 + std::exp(-std::max(0.0, margin) / kConfidenceScale));
}

std::vector<int> wordsToDraft(const SampleDocument& sample, const DraftOptions& options,
                              std::vector<SkippedWord>* skipped) {
    std::vector<int> words;
    // A lastNumber of 0 or less means the last word, and a firstNumber below 1 is read as 1:
    // options 3 and 5 take indexes 2 to 4. Only the first reason that applies is noted, and a slot
    // with neither gloss nor Target is passed over without a note.
    const int last = options.lastNumber > 0 ? std::min(options.lastNumber, sample.count())
                                            : sample.count();
    for (int number = std::max(1, options.firstNumber); number <= last; ++number) {
        const int index = number - 1;
        const WordEntry& entry = sample.entries[static_cast<std::size_t>(index)];
        const auto skip = [&](std::string reason) {
            if (skipped) skipped->push_back({index, number, entry.gloss, std::move(reason)});
        };
        if (entry.gloss.empty() && entry.target.empty()) continue; // an empty slot
        if (isMarkedDeleted(entry.gloss)) {
            skip("marked deleted");
        } else if (!entry.segment) {
            skip("no segment");
        } else if (entry.target.empty()) {
            skip("no Target");
        } else {
            std::string unknown;
            if (!arpabetOf(entry.target, &unknown))
                skip("its Target holds a sound the speech model lacks");
            else
                words.push_back(index);
        }
    }
    return words;
}

WordDraft draftWord(SpeechEngine& engine, const std::string& target,
                    const std::vector<std::int16_t>& samples, const DraftOptions& options) {
    WordDraft draft;
    draft.target = target;
    const std::vector<DraftCandidate> candidates = draftCandidates(target);
    std::vector<SpokenCandidate> spoken;
    spoken.reserve(candidates.size());
    for (const DraftCandidate& candidate : candidates) {
        // Each candidate goes to the engine as ARPAbet with its prior cost, plus the positions of
        // the one-change candidates it extends, passed as refines.
        spoken.push_back({candidate.arpabet(), priorCost(candidate.changes, options.weights), {}});
        for (std::size_t from : candidate.from)
            spoken.back().refines.push_back(static_cast<int>(from));
    }
    // Asks for the best result plus options.alternatives more. An empty ranking leaves the draft
    // text empty, which draftTranscriptions reports as no speech heard.
    const auto ranked = engine.rank(samples, spoken, options.alternatives + 1,
                                    options.weights.loop);
    if (ranked.empty()) return draft;
    // A non-negative index names a listed candidate, whose codes are used directly. A negative
    // index marks the free phone loop, whose space-separated ARPAbet is converted phone by phone.
    // For "K AH P" the pieces are "K" (0–1), "AH" (2–4), and "P", where find returns npos and the
    // end becomes the size, 6.
    const auto codesOf = [&](const RankedCandidate& r) {
        if (r.index >= 0) return candidates[static_cast<std::size_t>(r.index)].codes();
        std::string codes;
        std::size_t at = 0;
        while (at < r.arpabet.size()) {
            const std::size_t end = std::min(r.arpabet.find(' ', at), r.arpabet.size());
            codes += codesOfArpabet(r.arpabet.substr(at, end - at));
            at = end + 1;
        }
        return codes;
    };
    const RankedCandidate& best = ranked.front();
    draft.draft = codesOf(best);
    draft.heardFreely = best.index < 0;
    if (best.index >= 0) draft.changes = candidates[static_cast<std::size_t>(best.index)].changes;
    // With a single ranked result there is no runner-up, so the confidence is 1. Each
    // alternative's score is its difference from the best result's score.
    draft.confidence = ranked.size() > 1 ? confidenceOfMargin(best.score - ranked[1].score) : 1.0;
    for (std::size_t i = 1; i < ranked.size(); ++i)
        draft.alternatives.push_back({codesOf(ranked[i]), ranked[i].score - best.score});
    return draft;
}

bool draftTranscriptions(const SampleDocument& sample, const std::vector<std::int16_t>& audio,
                         const DraftOptions& options, DraftResult* result, std::string* error,
                         const DraftProgress& progress) {
    *result = {};
    // With no word to draft, the call succeeds at once with only the skipped list filled, and no
    // model is looked for.
    const std::vector<int> words = wordsToDraft(sample, options, &result->skipped);
    if (words.empty()) return true;
    if (std::string missing = missingSpeechModel(options.modelFolder); !missing.empty()) {
        if (error) *error = missing;
        return false;
    }
    // An option of 0 means one thread per core. The clamp keeps the count between 1 and the number
    // of words, which also covers hardware_concurrency returning 0.
    unsigned threads = options.threads ? options.threads : std::thread::hardware_concurrency();
    threads = std::clamp<unsigned>(threads, 1, static_cast<unsigned>(words.size()));

    // There is one slot per chosen word, by position. Each thread writes only the slot it claimed,
    // so the slots need no lock, and the results come out in sample order.
    std::vector<std::optional<WordDraft>> drafts(words.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex lock; // guards `done`, the progress calls and `failure`
    int done = 0;
    std::string failure;
    // An engine that cannot be created records its reason and sets stop, so the other threads quit
    // after their current word. Each pass claims the next word with the atomic counter, so no word
    // is drafted twice.
    const auto work = [&] {
        std::string reason;
        auto engine = SpeechEngine::create(options.modelFolder, &reason);
        if (!engine) {
            std::lock_guard guard(lock);
            failure = reason;
            stop = true;
            return;
        }
        for (;;) {
            if (stop) return;
            const std::size_t at = next++;
            if (at >= words.size()) return;
            const WordEntry& entry = sample.entries[static_cast<std::size_t>(words[at])];
            const Segment span = paddedSegment(sample, words[at]);
            // Milliseconds become sample positions as ms × rate / 1000; at 16 kHz, 1950 ms is
            // sample 31200. first is clamped to the audio, and last is clamped to at least first,
            // so a segment past the audio's end gives an empty clip rather than a reversed range.
            const auto first = static_cast<std::size_t>(
                std::clamp<long long>(span.startMs * kSpeechSampleRate / 1000, 0,
                                      static_cast<long long>(audio.size())));
            const auto last = static_cast<std::size_t>(
                std::clamp<long long>(span.endMs * kSpeechSampleRate / 1000,
                                      static_cast<long long>(first),
                                      static_cast<long long>(audio.size())));
            const std::vector<std::int16_t> clip(audio.begin() + static_cast<long>(first),
                                                 audio.begin() + static_cast<long>(last));
            WordDraft draft = draftWord(*engine, entry.target, clip, options);
            draft.index = words[at];
            draft.number = words[at] + 1;
            draft.gloss = entry.gloss;
            drafts[at] = std::move(draft);
            // Taking the lock here makes the progress calls one at a time, with done rising by one
            // each call. A false return sets stop, and every thread ends before its next word.
            std::lock_guard guard(lock);
            ++done;
            if (progress && !progress(done, static_cast<int>(words.size()))) stop = true;
        }
    };
    // Only threads − 1 extra threads are started, because the calling thread runs work too before
    // joining them.
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < threads; ++i)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    // A failed engine makes the whole call fail, and drafts that other threads made are dropped.
    if (!failure.empty()) {
        if (error) *error = failure;
        return false;
    }
    // Here stop can only come from a progress call returning false, and it sets cancelled even
    // when that call came after the last word.
    result->cancelled = stop;
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        // Slots never reached because of a cancel are left out. Empty drafts become skipped words
        // rather than results.
        if (!drafts[i]) continue;
        if (drafts[i]->draft.empty()) {
            const WordEntry& entry = sample.entries[static_cast<std::size_t>(words[i])];
            result->skipped.push_back(
                {words[i], words[i] + 1, entry.gloss, "no speech heard in its segment"});
            continue;
        }
        result->words.push_back(std::move(*drafts[i]));
    }
    // The skipped words from wordsToDraft and the no-speech words were added separately, so
    // sorting by index puts them back in sample order.
    std::sort(result->skipped.begin(), result->skipped.end(),
              [](const SkippedWord& a, const SkippedWord& b) { return a.index < b.index; });
    return true;
}

} // namespace quenlith
