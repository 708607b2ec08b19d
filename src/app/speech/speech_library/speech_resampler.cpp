/*
 * Decodes a recording through RecordingDecoder and converts it, block by block, to one-channel
 * kSpeechSampleRate 16-bit samples with a libsamplerate sinc converter. The decoder's first
 * callback reports the source rate and frame count: it sets the ratio, creates the converter and
 * reserves room. Its second callback passes each float block to the convert lambda, which appends
 * rounded samples to `samples`. After decoding, blocks of silence push out what the filter still
 * holds, and the result is cut to the input length times the ratio. A libsamplerate error is kept
 * in `failure` and becomes the error text.
 */
#include "app/audio/recording.h"
#include "app/speech/speech_library/speech_library_parts.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quenlith {

namespace {

// Clamps to [-1, 1], scales by 32767 and rounds half away from zero: 0.5 gives 16383.5, which
// becomes 16384, and -1 gives -32767, so -32768 never comes out.
std::int16_t toSample(float value) {
    const float scaled = std::clamp(value, -1.F, 1.F) * 32767.F;
    return static_cast<std::int16_t>(std::lround(scaled));
}

} // namespace

bool resampleForSpeech(RecordingDecoder& decoder, const std::string& path,
                       std::vector<std::int16_t>* samples, std::string* error) {
    samples->clear();
    std::unique_ptr<SRC_STATE, SRC_STATE* (*)(SRC_STATE*)> converter(nullptr, &src_delete);
    double ratio = 1;
    long long taken = 0; // input frames
    std::vector<float> out;
    std::string failure;
    // src_process may stop before it has used all the input, once the output buffer is full, so
    // this loops. Each pass sizes `out` to the remaining input times the ratio plus 256 frames,
    // moves on by input_frames_used and appends output_frames_gen samples. For example, 1000
    // frames at 16000/44100 give a buffer of ceil(362.8) + 256 = 619 frames.
    const auto convert = [&](const float* in, long count, bool last) {
        SRC_DATA data{};
        data.src_ratio = ratio;
        data.end_of_input = last ? 1 : 0;
        long offered = 0;
        do {
            out.resize(static_cast<std::size_t>(std::ceil((count - offered) * ratio)) + 256);
            data.data_in = in + offered;
            data.input_frames = count - offered;
            data.data_out = out.data();
            data.output_frames = static_cast<long>(out.size());
            if (const int code = src_process(converter.get(), &data)) {
                failure = src_strerror(code);
                return;
            }
            offered += data.input_frames_used;
            for (long i = 0; i < data.output_frames_gen; ++i)
                samples->push_back(toSample(out[static_cast<std::size_t>(i)]));
        } while (offered < count);
    };
    const bool decoded = decoder.decode(
        path,
        [&](int rate, long long frames) {
            // The ratio is output rate over input rate: a 48000 Hz recording gives 1/3.
            ratio = static_cast<double>(kSpeechSampleRate) / rate;
            int code = 0;
            // The converter is made here because the ratio is known only now. If it cannot be
            // made, `failure` holds the reason, later blocks are skipped, and the function returns
            // false after decoding.
            converter.reset(src_new(SRC_SINC_MEDIUM_QUALITY, 1, &code));
            if (!converter) failure = src_strerror(code);
            if (frames > 0) samples->reserve(static_cast<std::size_t>(frames * ratio) + 16);
        },
        [&](const float* block, std::size_t count) {
            // After a failure the decoder still runs to its end, but nothing more is converted.
            if (!converter || !failure.empty()) return;
            // The input frame count sets the final length, so it counts frames offered, not
            // samples produced.
            taken += static_cast<long long>(count);
            convert(block, static_cast<long>(count), false);
        },
        error);
    if (!decoded) return false;
    // The converter holds back what its filter has not yet seen the end of: silence pushes
    // it out, and the recording keeps its length.
    const auto length = static_cast<std::size_t>(std::llround(static_cast<double>(taken) * ratio));
    // Adds at most 16 blocks of 4096 zero frames and stops once the output reaches `length`. For
    // example, 44100 input frames at 16000/44100 give a `length` of 16000.
    if (converter && failure.empty()) {
        const std::vector<float> quiet(4096, 0.F);
        for (int i = 0; i < 16 && samples->size() < length && failure.empty(); ++i)
            convert(quiet.data(), static_cast<long>(quiet.size()), false);
    }
    if (!failure.empty()) {
        if (error) *error = "It cannot be resampled for the speech engine: " + failure + ".";
        return false;
    }
    // Silence can push out more than the input's share. That surplus is cut here, while output
    // still short after 16 blocks stays short.
    if (samples->size() > length) samples->resize(length);
    return true;
}

} // namespace quenlith
