#include "app/audio/recording.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quenlith {

long long Envelope::lengthMs() const {
    return sampleRate > 0 ? frames * 1000 / sampleRate : 0;
}

std::pair<float, float> Envelope::range(long long fromMs, long long toMs) const {
    if (sampleRate <= 0 || mins.empty() || toMs <= fromMs) return {0.F, 0.F};
    const auto binOf = [this](long long ms) {
        const long long bin = ms * sampleRate / 1000 / binFrames;
        return static_cast<std::size_t>(
            std::clamp<long long>(bin, 0, static_cast<long long>(mins.size())));
    };
    std::size_t first = binOf(fromMs);
    std::size_t last = std::max(binOf(toMs), first + 1);
    if (first >= mins.size()) return {0.F, 0.F};
    last = std::min(last, mins.size());
    const float low = *std::min_element(mins.begin() + static_cast<std::ptrdiff_t>(first),
                                        mins.begin() + static_cast<std::ptrdiff_t>(last));
    const float high = *std::max_element(maxs.begin() + static_cast<std::ptrdiff_t>(first),
                                         maxs.begin() + static_cast<std::ptrdiff_t>(last));
    return {low, high};
}

EnvelopeBuilder::EnvelopeBuilder(int sampleRate, long long expectedFrames) {
    envelope_.sampleRate = sampleRate;
    // Bins of 4 ms; two of them make an analysis frame. Finer bins cost more per sample
    // than the decoding of a WAV file itself.
    envelope_.binFrames = std::max(1, sampleRate / 250);
    // Growing the envelope bin by bin copies it over and over into fresh memory, which for a
    // long WAV file costs a fifth of its decoding. A header's length may be wrong, so it only
    // sizes the envelope up to half a day (4 ms bins, so the same at every rate); the
    // envelope still grows past that if the sound goes on.
    constexpr long long kMostReservedBins = 12LL * 3600 * 250;
    if (expectedFrames > 0) {
        const long long bins =
            std::min(expectedFrames / envelope_.binFrames + 1, kMostReservedBins);
        envelope_.mins.reserve(static_cast<std::size_t>(bins));
        envelope_.maxs.reserve(static_cast<std::size_t>(bins));
        envelope_.energy.reserve(static_cast<std::size_t>(bins / envelope_.frameBins + 1));
    }
}

namespace {

// Where the processor has AVX2, a second version of a loop takes eight floats at a time
// instead of four; the loader picks one when the program starts.
#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define QUENLITH_WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define QUENLITH_WIDER_VECTORS
#endif

struct Summary {
    float low, high, squares;
};

// The lowest and highest of `n` > 0 samples and the sum of their squares: a plain loop the
// compiler turns into vector instructions (this file is built for it).
QUENLITH_WIDER_VECTORS Summary summarise(const float* samples, std::size_t n) {
    Summary s{samples[0], samples[0], 0.F};
    for (std::size_t i = 0; i < n; ++i) {
        const float x = samples[i];
        s.low = std::min(s.low, x);
        s.high = std::max(s.high, x);
        s.squares += x * x;
    }
    return s;
}

} // namespace

void EnvelopeBuilder::add(const float* samples, std::size_t count) {
    envelope_.frames += static_cast<long long>(count);
    const auto binFrames = static_cast<std::size_t>(envelope_.binFrames);
    while (count > 0) {
        const std::size_t n = std::min(count, binFrames - static_cast<std::size_t>(binFill_));
        const Summary s = summarise(samples, n);
        binMin_ = binFill_ == 0 ? s.low : std::min(binMin_, s.low);
        binMax_ = binFill_ == 0 ? s.high : std::max(binMax_, s.high);
        binSum_ += s.squares;
        binFill_ += static_cast<int>(n);
        samples += n;
        count -= n;
        if (binFill_ == envelope_.binFrames) closeBin();
    }
}

void EnvelopeBuilder::closeBin() {
    envelope_.mins.push_back(binMin_);
    envelope_.maxs.push_back(binMax_);
    frameSum_ += binSum_;
    binSum_ = 0;
    binFill_ = 0;
    if (++frameFill_ == envelope_.frameBins) {
        envelope_.energy.push_back(
            static_cast<float>(frameSum_ / (envelope_.frameBins * envelope_.binFrames)));
        frameSum_ = 0;
        frameFill_ = 0;
    }
}

Envelope EnvelopeBuilder::finish() {
    // The last, partial bin and frame count as well.
    if (binFill_ > 0) {
        const int fill = binFill_;
        envelope_.mins.push_back(binMin_);
        envelope_.maxs.push_back(binMax_);
        frameSum_ += binSum_;
        binFill_ = 0;
        binSum_ = 0;
        const long long samples = static_cast<long long>(frameFill_) * envelope_.binFrames + fill;
        envelope_.energy.push_back(static_cast<float>(frameSum_ / static_cast<double>(samples)));
    } else if (frameFill_ > 0) {
        envelope_.energy.push_back(
            static_cast<float>(frameSum_ / (frameFill_ * envelope_.binFrames)));
    }
    frameSum_ = 0;
    frameFill_ = 0;
    return std::move(envelope_);
}

std::optional<Envelope> analyseRecording(RecordingDecoder& decoder, const std::string& path,
                                         const std::function<void(double)>& progress,
                                         std::string* error) {
    std::optional<EnvelopeBuilder> builder;
    long long total = 0, done = 0, reported = 0;
    const bool ok = decoder.decode(
        path,
        [&](int sampleRate, long long frames) {
            builder.emplace(sampleRate, frames);
            total = frames;
        },
        [&](const float* samples, std::size_t count) {
            builder->add(samples, count);
            done += static_cast<long long>(count);
            // About a hundred reports over the whole recording.
            if (progress && total > 0 && done - reported >= total / 100) {
                reported = done;
                progress(std::min(1.0, static_cast<double>(done) / static_cast<double>(total)));
            }
        },
        error);
    if (!ok) return std::nullopt;
    std::optional<Envelope> envelope;
    if (builder) envelope = builder->finish();
    if (!envelope || envelope->frames == 0 || envelope->sampleRate <= 0) {
        if (error) *error = "The recording holds no sound.";
        return std::nullopt;
    }
    return envelope;
}

// Each float is turned into a key whose order as an unsigned number is the order of the
// floats (negatives have all their bits flipped, the others only their sign bit); the
// answer's key is then picked out 11 bits at a time, from the high bits down, by counting
// how many values share each next group of bits.
float rankedAt(const std::vector<float>& values, std::size_t rank) {
    constexpr std::uint32_t kSign = 0x80000000U;
    const auto keyOf = [](float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        return (bits & kSign) != 0 ? ~bits : bits | kSign;
    };
    std::uint32_t chosen = 0, chosenMask = 0;
    for (const int shift : {21, 10, 0}) {
        const std::uint32_t digits = shift == 0 ? 1U << 10 : 1U << 11;
        std::array<std::uint32_t, 1U << 11> count{};
        for (const float value : values) {
            const std::uint32_t key = keyOf(value);
            if ((key & chosenMask) == chosen) ++count[(key >> shift) & (digits - 1)];
        }
        std::uint32_t digit = 0;
        while (rank >= count[digit])
            rank -= count[digit++];
        chosen |= digit << shift;
        chosenMask |= (digits - 1) << shift;
    }
    return std::bit_cast<float>((chosen & kSign) != 0 ? chosen & ~kSign : ~chosen);
}

std::vector<Segment> findSpeech(const Envelope& envelope, const PauseSettings& settings) {
    std::vector<Segment> found;
    const std::vector<float>& energy = envelope.energy;
    if (energy.empty() || envelope.sampleRate <= 0) return found;

    // The recording's own noise floor and its loud speech; speech is what rises well above
    // the floor, whatever the recording's gain. Levels in dB rise with the energy, so the
    // levels at those ranks are the levels of the energies at those ranks.
    const auto levelOf = [](float meanSquare) { return 10.F * std::log10(meanSquare + 1e-10F); };
    const auto at = [&energy](double fraction) {
        const double last = static_cast<double>(energy.size() - 1);
        return rankedAt(energy, static_cast<std::size_t>(fraction * last));
    };
    const float floor = levelOf(at(0.10));
    const float loud = levelOf(at(0.98));
    const float threshold = floor + std::max(6.F, 0.25F * (loud - floor));
    // Speech is the frames whose level is above the threshold. Levels rise with energies, so
    // those are the frames whose energy reaches the least energy with a level above it, found
    // once by halving the range of float bit patterns instead of taking every frame's level.
    constexpr float kMost = std::numeric_limits<float>::max();
    if (!(levelOf(kMost) > threshold)) return found;
    std::uint32_t below = 0, reaching = std::bit_cast<std::uint32_t>(kMost);
    while (below < reaching) {
        const std::uint32_t middle = below + (reaching - below) / 2;
        if (levelOf(std::bit_cast<float>(middle)) > threshold)
            reaching = middle;
        else
            below = middle + 1;
    }
    const float least = std::bit_cast<float>(reaching);
    const auto isSpeech = [&](std::size_t frame) { return energy[frame] >= least; };

    const long long frameFrames = static_cast<long long>(envelope.frameBins) * envelope.binFrames;
    const auto msOf = [&](std::size_t frame) {
        return std::min(static_cast<long long>(frame) * frameFrames * 1000 / envelope.sampleRate,
                        envelope.lengthMs());
    };

    std::vector<std::pair<std::size_t, std::size_t>> runs; // frames [first, last)
    for (std::size_t i = 0; i < energy.size();) {
        if (!isSpeech(i)) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < energy.size() && isSpeech(j))
            ++j;
        if (!runs.empty() && msOf(i) - msOf(runs.back().second) < settings.minPauseMs)
            runs.back().second = j;
        else
            runs.emplace_back(i, j);
        i = j;
    }
    for (const auto& [first, last] : runs) {
        const Segment span{msOf(first), msOf(last)};
        if (span.endMs - span.startMs >= settings.minSpeechMs) found.push_back(span);
    }
    return found;
}

} // namespace quenlith
