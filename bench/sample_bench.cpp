// Opening and saving a full sample of 401 words, against only splitting the same bytes into
// lines.
#include "core/checked_cast.h"
#include "kt/sample_file.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string fullSample() {
    quenlith::SampleFile file;
    file.flagLine1 = std::string(401, '1');
    file.flagLine2 = file.flagLine1;
    file.dateLine = "Date of Sample: 5/2/2002";
    file.wordListLine = "Word List: SCREEN";
    file.codeLine = std::string(401, ' ');
    file.headerLine7 = "ir";
    for (int i = 0; i < 401; ++i) {
        quenlith::SampleWord word;
        word.gloss = "word" + std::to_string(i);
        word.target = "w\xCE\xD5"
                      "d";
        word.transcription = "w\xCE\xD5"
                             "t";
        word.remark = "a remark of some length for word " + std::to_string(i);
        file.words.push_back(word);
    }
    return quenlith::writeSampleFile(file);
}

// The same bytes are parsed on every iteration; setting bytes processed lets the rate be set
// beside BM_SplitLines over identical input.
void BM_ReadSample(benchmark::State& state) {
    const std::string bytes = fullSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(quenlith::readSampleFile(bytes));
    state.SetBytesProcessed(state.iterations() * quenlith::checkedCast<std::int64_t>(bytes.size()));
}

void BM_WriteSample(benchmark::State& state) {
    // Parsed once outside the loop, so only writing is timed; value() requires that the writer's
    // own output reads back.
    const auto file = quenlith::readSampleFile(fullSample());
    for (auto _ : state)
        benchmark::DoNotOptimize(quenlith::writeSampleFile(file.value()));
}

// The floor: one pass counting LFs, without building any line.
void BM_SplitLines(benchmark::State& state) {
    const std::string bytes = fullSample();
    for (auto _ : state) {
        std::size_t lines = 0;
        for (char c : bytes)
            lines += c == '\n';
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * quenlith::checkedCast<std::int64_t>(bytes.size()));
}

} // namespace

BENCHMARK(BM_ReadSample);
BENCHMARK(BM_WriteSample);
BENCHMARK(BM_SplitLines);
BENCHMARK_MAIN();
