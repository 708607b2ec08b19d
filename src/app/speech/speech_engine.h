#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quenlith {

// Where Debian's pocketsphinx-en-us package installs the US English acoustic model.
inline constexpr const char* kSpeechModelFolder = "/usr/share/pocketsphinx/model/en-us/en-us";
inline constexpr int kSpeechSampleRate = 16000;

// Why the model in `folder` cannot be used ("... is missing: install Debian's package
// pocketsphinx-en-us"), or empty when it is all there.
std::string missingSpeechModel(const std::string& folder);

// A production the engine is to judge: ARPAbet phones, and its prior cost in the decoder's
// log score units (how far from the Target it is: each change must be heard to win).
struct SpokenCandidate {
    std::string arpabet; // "K AH P"
    double cost = 0;
    // The candidates this one takes one change further (by index): it is aligned only when
    // one of them is among the kRefinedBest best of the candidates refining none. Empty:
    // always aligned.
    std::vector<int> refines;
};

// How many of the first-round candidates are taken further: the rest are not heard better
// than those, and their refinements seldom are.
inline constexpr std::size_t kRefinedBest = 3;

struct RankedCandidate {
    int index = -1;       // in the candidates; -1 for the free phone loop
    std::string arpabet;  // the loop's phones for index -1
    double score = 0;     // log score with the prior, higher is better
    double acoustic = 0;  // the decoder's log score alone
};

// One PocketSphinx decoder over the US English model, made by the speech library
// (libquenlith-speech.so), which is opened when the first engine is made. Not shared between
// threads: each thread makes its own.
class SpeechEngine {
  public:
    // Nothing, with `error` naming what is missing (the model, or the speech library), when
    // the engine cannot be set up.
    static std::unique_ptr<SpeechEngine> create(const std::string& modelFolder,
                                                std::string* error);
    virtual ~SpeechEngine() = default;
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    // The candidates ranked on `samples` (16 kHz mono), best first, at most `keep` of them;
    // the free phone loop (what the audio sounds like, with no list) takes part as one more
    // candidate costing `loopCost`. The clip's features are computed once and every
    // candidate aligned to the same frames, so that their scores compare. Empty when the
    // engine finds no speech it can align.
    virtual std::vector<RankedCandidate> rank(const std::vector<std::int16_t>& samples,
                                              const std::vector<SpokenCandidate>& candidates,
                                              std::size_t keep, double loopCost) = 0;

    // The free phone loop alone: the phones heard, silences left out.
    virtual std::string phoneLoop(const std::vector<std::int16_t>& samples) = 0;

    // Forced alignment: where each of `words` (ARPAbet, said one after the other, silence
    // allowed before, between and after them) lies in `samples` (16 kHz mono), as
    // [start, end) in milliseconds from the first sample, one span per word in order. Empty
    // when the engine cannot align them all.
    virtual std::vector<std::pair<long long, long long>>
    align(const std::vector<std::int16_t>& samples, const std::vector<std::string>& words) = 0;

  protected:
    SpeechEngine() = default;
};

} // namespace quenlith
