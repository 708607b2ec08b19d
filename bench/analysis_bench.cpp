// Analysing a full sample of 401 words, against reading the same sample from disk (file read
// and parse): the analysis should stay within ten times the read.
#include "app/analysis/analysis.h"
#include "core/file_util.h"
#include "kt/sample_file.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

// The demo sample's words, repeated to fill all 401 slots.
std::string fullSamplePath() {
    static const std::string path = [] {
        std::string reason;
        const auto demo = quenlith::readWholeFile(
            std::string(QUENLITH_SOURCE_DIR) + "/data/samples/kim-screen.qen", &reason);
        auto file = quenlith::readSampleFile(demo.value_or(std::string())).value();
        const auto words = file.words;
        while (file.words.size() < 401)
            file.words.push_back(words[file.words.size() % words.size()]);
        file.flagLine1 = file.flagLine2 = std::string(401, '1');
        const std::string out = "/tmp/quenlith-analysis-bench.qen";
        quenlith::writeFileAtomically(out, quenlith::writeSampleFile(file), &reason);
        return out;
    }();
    return path;
}

void BM_ReadSampleFromDisk(benchmark::State& state) {
    const std::string path = fullSamplePath();
    for (auto _ : state) {
        std::string reason;
        const auto bytes = quenlith::readWholeFile(path, &reason);
        benchmark::DoNotOptimize(quenlith::readSampleFile(*bytes));
    }
}

void BM_AnalyseSample(benchmark::State& state) {
    std::string reason;
    const auto file = quenlith::readSampleFile(*quenlith::readWholeFile(fullSamplePath(), &reason));
    const auto words = quenlith::analysisWordsOf(file.value());
    for (auto _ : state)
        benchmark::DoNotOptimize(quenlith::analyseSample(words));
}

} // namespace

BENCHMARK(BM_ReadSampleFromDisk);
BENCHMARK(BM_AnalyseSample);
BENCHMARK_MAIN();
