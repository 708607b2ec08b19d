// Analysing a full sample of 401 words, against reading the same sample from disk (file read
// and parse): the analysis should stay within ten times the read.
#include "app/analysis/analysis.h"
#include "app/analysis/caseload.h"
#include "core/file_util.h"
#include "kt/sample_file.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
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

// A caseload of 1,000 full samples in one folder, summarised as `analyse --summary` does:
// found, read and analysed on every core, then written as CSV.
std::string caseloadFolder() {
    static const std::string folder = [] {
        std::string reason;
        const auto bytes = quenlith::readWholeFile(fullSamplePath(), &reason);
        const std::string dir = "/tmp/quenlith-caseload-bench";
        std::filesystem::create_directories(dir);
        for (int i = 0; i < 1000; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "/child-%04d.qen", i);
            if (!std::filesystem::exists(dir + name))
                quenlith::writeFileAtomically(dir + name, *bytes, &reason);
        }
        return dir;
    }();
    return folder;
}

void BM_CaseloadSummary(benchmark::State& state) {
    const std::string folder = caseloadFolder();
    for (auto _ : state) {
        auto samples = quenlith::caseloadSamples({folder});
        quenlith::analyseCaseload(samples, {}, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(quenlith::caseloadCsv(samples));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

} // namespace

BENCHMARK(BM_ReadSampleFromDisk);
BENCHMARK(BM_AnalyseSample);
// 1 thread against every core (0).
BENCHMARK(BM_CaseloadSummary)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
