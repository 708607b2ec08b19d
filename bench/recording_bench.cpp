// Decoding a 10-minute recording, alone and with the waveform envelope and the pause finder
// that run on it, for WAV and MP3: the analysis should cost little beside the decoding.
#include "app/audio/recording.h"
#include "app/audio/sound_file_decoder.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using quenlith::SoundFileDecoder;

// 600 one-second units of 0.6 s of noise and 0.4 s of near silence, 44.1 kHz mono.
const std::string& recording(const char* extension) {
    // The folder and both files are made once, on the first call, and shared by all four
    // benchmarks; QTemporaryDir removes the folder when it is destroyed at exit.
    static QTemporaryDir dir;
    static const std::string folder = dir.path().toStdString() + "/";
    static const std::string wav = [] {
        const std::string unit = folder + "unit.wav";
        // The first sox builds one second-long unit; `repeat 599` then appends 599 copies of it,
        // giving 600 units (10 minutes). A failure of either step aborts the run.
        const std::string command = "sox -n -r 44100 -c 1 -b 16 " + unit +
                                    " synth 0.6 pinknoise vol 0.3 pad 0 0.4 && sox " + unit + " " +
                                    folder + "long.wav repeat 599";
        if (std::system(command.c_str()) != 0) std::abort();
        return folder + "long.wav";
    }();
    static const std::string mp3 = [] {
        // The MP3 is encoded from the WAV through libsndfile at the WAV's sample rate, copying
        // 65536 frames at a time; if either file cannot be opened the run aborts.
        SF_INFO in{};
        SNDFILE* source = sf_open(wav.c_str(), SFM_READ, &in);
        SF_INFO out{};
        out.samplerate = in.samplerate;
        out.channels = 1;
        out.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        const std::string path = folder + "long.mp3";
        SNDFILE* target = sf_open(path.c_str(), SFM_WRITE, &out);
        if (!source || !target) std::abort();
        std::vector<float> block(65536);
        for (sf_count_t n; (n = sf_readf_float(source, block.data(), 65536)) > 0;)
            sf_writef_float(target, block.data(), n);
        sf_close(source);
        sf_close(target);
        return path;
    }();
    // Any extension other than "wav" gets the MP3.
    return std::string(extension) == "wav" ? wav : mp3;
}

void decodeAlone(benchmark::State& state, const char* extension) {
    const std::string& path = recording(extension);
    SoundFileDecoder decoder;
    for (auto _ : state) {
        double sum = 0;
        std::string error;
        // The progress callback is ignored; adding the last sample of each decoded block makes the
        // result depend on every block.
        decoder.decode(
            path, [](int, long long) {},
            [&](const float* samples, std::size_t count) { sum += samples[count - 1]; }, &error);
        benchmark::DoNotOptimize(sum);
    }
}

void decodeEnvelopeAndPauses(benchmark::State& state, const char* extension) {
    const std::string& path = recording(extension);
    SoundFileDecoder decoder;
    for (auto _ : state) {
        std::string error;
        // The envelope is built with default options ({}) and searched for speech; 600 stretches
        // are expected, one per unit of noise, so any other count marks the run as failed.
        const auto envelope = quenlith::analyseRecording(decoder, path, {}, &error);
        auto speech = quenlith::findSpeech(*envelope);
        benchmark::DoNotOptimize(speech.data());
        if (speech.size() != 600) state.SkipWithError("the pauses were not all found");
    }
}

// Each format is timed alone and then with the analysis, so the gap within each pair is what the
// envelope and pause finder cost.
BENCHMARK_CAPTURE(decodeAlone, wav, "wav")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEnvelopeAndPauses, wav, "wav")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeAlone, mp3, "mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEnvelopeAndPauses, mp3, "mp3")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
