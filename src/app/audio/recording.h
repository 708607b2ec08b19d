#pragma once

#include "kt/sample_document.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quenlith {

// What the program keeps of a decoded recording: not the samples, but the lowest and highest
// sample of every 4 ms (for the waveform) and the mean square of every 8 ms frame (for
// finding pauses). A 10-minute recording keeps about 1.5 MB.
struct Envelope {
    int sampleRate = 0;
    long long frames = 0;          // samples per channel
    int binFrames = 1;             // samples per min/max bin
    std::vector<float> mins, maxs; // one per bin, in [-1, 1]
    int frameBins = 2;             // bins per analysis frame (about 8 ms)
    std::vector<float> energy;     // mean square per analysis frame

    long long lengthMs() const;
    // The lowest and highest sample of [fromMs, toMs); {0, 0} for an empty span.
    std::pair<float, float> range(long long fromMs, long long toMs) const;
};

// Builds the envelope from mono samples as they are decoded, block by block.
class EnvelopeBuilder {
  public:
    // `expectedFrames`, when the decoder knows it, sizes the envelope once instead of letting
    // it grow (and be copied) as the recording goes by; 0 when unknown.
    explicit EnvelopeBuilder(int sampleRate, long long expectedFrames = 0);
    void add(const float* samples, std::size_t count);
    Envelope finish();

  private:
    void closeBin();

    Envelope envelope_;
    int binFill_ = 0;
    int frameFill_ = 0; // bins
    float binMin_ = 0, binMax_ = 0, binSum_ = 0;
    double frameSum_ = 0;
};

// Decodes a recording front to back into mono samples in [-1, 1].
class RecordingDecoder {
  public:
    virtual ~RecordingDecoder() = default;
    // `start` is called once with the sample rate and the number of samples per channel (0
    // when unknown) before any block; `block` receives the samples in pieces. False, with
    // `error` in words a user understands, when the file cannot be decoded.
    virtual bool decode(const std::string& path,
                        const std::function<void(int sampleRate, long long frames)>& start,
                        const std::function<void(const float* samples, std::size_t count)>& block,
                        std::string* error) = 0;
};

// Decodes `path` into its envelope; `progress` hears the fraction done now and then.
std::optional<Envelope> analyseRecording(RecordingDecoder& decoder, const std::string& path,
                                         const std::function<void(double)>& progress,
                                         std::string* error);

// The pauses that separate stretches of speech: how long a pause and a stretch must at least
// be, in milliseconds.
struct PauseSettings {
    int minPauseMs = 250;
    int minSpeechMs = 100;
};

// The stretches of speech, in order: frames well above the recording's own noise floor,
// joined across gaps shorter than a pause, without stretches shorter than the minimum.
std::vector<Segment> findSpeech(const Envelope& envelope, const PauseSettings& settings = {});

// The `rank`-th smallest of `values` (from 0; `rank` < values.size()), found in three
// counting passes over them, without a sorted copy.
float rankedAt(const std::vector<float>& values, std::size_t rank);

} // namespace quenlith
