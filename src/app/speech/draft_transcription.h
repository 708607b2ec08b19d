#pragma once

#include "app/speech/draft_candidates.h"
#include "app/speech/speech_engine.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quenlith {

class RecordingDecoder;
struct SampleDocument;

// Draft transcriptions: for each word with a segment of the recording, which of the child's
// likely productions of its Target the speech engine hears.

// The recording decoded and resampled to the engine's 16 kHz mono (libsamplerate's sinc
// converter), as 16-bit samples. False with `error` when it cannot be decoded.
bool decodeForSpeech(RecordingDecoder& decoder, const std::string& path,
                     std::vector<std::int16_t>* samples, std::string* error);

// How the prior weighs against what is heard, in the decoder's log score units. The engine
// hears a missing sound more readily than a changed one (a stop's closure passes for
// silence), so a deletion must be heard more clearly to win. Chosen on synthetic speech
// (half of the words of tools/measure_drafts.py, checked on the other half: see
// docs/drafts-accuracy.md).
struct ScoringWeights {
    double substitution = 150.0; // each sound changed
    double deletion = 450.0;     // each change that leaves sounds out
    double loop = 1200.0;        // the free phone loop, a production not listed
};

// The prior cost of a candidate made by `changes`.
double priorCost(const std::vector<ErrorPattern>& changes, const ScoringWeights& weights);

struct DraftAlternative {
    std::string codes;
    double score = 0; // how far below the draft, in the engine's log score units (<= 0)
};

struct WordDraft {
    int index = 0; // the word's entry
    int number = 0; // from 1
    std::string gloss;
    std::string target;
    std::string draft; // phonetic codes
    std::vector<ErrorPattern> changes; // what makes the draft differ from the Target
    bool heardFreely = false;          // the free phone loop won: a production not listed
    double confidence = 0;             // 0-1, from the margin to the next candidate
    std::vector<DraftAlternative> alternatives;
};

struct SkippedWord {
    int index = 0;
    int number = 0;
    std::string gloss;
    std::string reason; // "no segment", "no Target", ...
};

struct DraftOptions {
    int firstNumber = 1; // the words from this number
    int lastNumber = 0;  // to this one; 0 for the last word
    unsigned threads = 0; // 0: one per core
    std::size_t alternatives = 2;
    ScoringWeights weights;
    std::string modelFolder = kSpeechModelFolder;
};

struct DraftResult {
    std::vector<WordDraft> words;   // in the order of the sample
    std::vector<SkippedWord> skipped;
    bool cancelled = false;
};

// Hears `done` of `total` words drafted; returns false to stop (the drafts so far are kept).
using DraftProgress = std::function<bool(int done, int total)>;

// The words and why some are skipped, without hearing anything.
std::vector<int> wordsToDraft(const SampleDocument& sample, const DraftOptions& options,
                              std::vector<SkippedWord>* skipped);

// Drafts the words of `sample` from its recording, in parallel over words (one decoder a
// thread). False with `error` when the model or the recording cannot be used; the drafts
// made before a cancel are kept.
bool draftTranscriptions(const SampleDocument& sample, const std::vector<std::int16_t>& audio,
                         const DraftOptions& options, DraftResult* result, std::string* error,
                         const DraftProgress& progress = {});

// One word: the draft of `target` said on `samples` (16 kHz). Used by the above per word.
WordDraft draftWord(SpeechEngine& engine, const std::string& target,
                    const std::vector<std::int16_t>& samples, const DraftOptions& options);

// The confidence a margin (in the engine's log score units) gives: 0.5 for none, towards 1
// as it grows.
double confidenceOfMargin(double margin);

} // namespace quenlith
