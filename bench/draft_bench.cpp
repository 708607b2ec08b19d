// Drafting a word with the speech engine on one core: seconds per word, for a short and a
// longer Target (more candidates to align), said by espeak-ng. `s_per_word` is the processor
// time per word and `of_goal` its ratio to the goal of 0.2 s a word (under 1 meets it).
#include "app/audio/sound_file_decoder.h"
#include "app/speech/draft_transcription.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace quenlith;

// The word said by espeak-ng, at 16 kHz.
std::vector<std::int16_t> spoken(const std::string& word) {
    static QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/" + word + ".wav";
    const std::string command = "espeak-ng -v en-us -w " + path + " " + word;
    if (std::system(command.c_str()) != 0) std::abort();
    SoundFileDecoder decoder;
    std::vector<std::int16_t> samples;
    std::string error;
    if (!decodeForSpeech(decoder, path, &samples, &error)) std::abort();
    return samples;
}

void draft(benchmark::State& state, const std::string& word, const std::string& target) {
    std::string error;
    auto engine = SpeechEngine::create(kSpeechModelFolder, &error);
    if (!engine) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto samples = spoken(word);
    const DraftOptions options;
    state.counters["candidates"] = static_cast<double>(draftCandidates(target).size());
    const std::clock_t start = std::clock();
    for (auto _ : state)
        benchmark::DoNotOptimize(draftWord(*engine, target, samples, options));
    const double perWord = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC /
                           static_cast<double>(state.iterations());
    constexpr double kGoalSeconds = 0.2;
    state.counters["s_per_word"] = perWord;
    state.counters["of_goal"] = perWord / kGoalSeconds;
    state.SetItemsProcessed(state.iterations());
}

// cup: kʌp; banana: bənænə; spaghetti: spəɡɛti.
void BM_DraftCup(benchmark::State& state) { draft(state, "cup", "k\xC3p"); }
void BM_DraftBanana(benchmark::State& state) { draft(state, "banana", "b\xAB" "nQn\xAB"); }
void BM_DraftSpaghetti(benchmark::State& state) { draft(state, "spaghetti", "sp\xAB" "gEti"); }

BENCHMARK(BM_DraftCup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraftBanana)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraftSpaghetti)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
