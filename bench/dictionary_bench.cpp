// Loading the shipped English dictionary against only reading its bytes and splitting them
// into lines, and the lookup of a mix of exact, inflected and missing words.
#include "app/dictionary/lookup.h"
#include "app/quenlith.h"
#include "core/file_util.h"
#include "kt/dictionary_file.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

const std::string kDictionary = QUENLITH_SOURCE_DIR "/data/kt/USAEngli.qnd";

std::string shippedBytes() {
    auto bytes = quenlith::readWholeFile(kDictionary);
    if (!bytes) {
        std::cerr << "cannot read " << kDictionary << "\n";
        std::exit(1);
    }
    return *bytes;
}

void BM_LoadDictionary(benchmark::State& state) {
    int entries = 0;
    for (auto _ : state) {
        const auto bytes = quenlith::readWholeFile(kDictionary);
        auto read = quenlith::readDictionaryFile(*bytes, true);
        entries = read->dictionary.numbdicwords;
        benchmark::DoNotOptimize(read);
    }
    state.counters["entries"] = entries;
}

// Two pairs around a run of blank lines, as a hand-edited file may have. The time per blank
// line (the complexity fit) must stay flat: the run is skipped in one pass.
void BM_LoadBlankLines(benchmark::State& state) {
    std::string bytes = "cat,k@t\r\n";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        bytes += "\r\n";
    bytes += "dog,dOg\r\n";
    for (auto _ : state) {
        auto read = quenlith::readDictionaryFile(bytes, true);
        benchmark::DoNotOptimize(read);
    }
    state.SetComplexityN(state.range(0));
}

void BM_ReadAndSplitLines(benchmark::State& state) {
    for (auto _ : state) {
        const auto bytes = quenlith::readWholeFile(kDictionary);
        std::vector<std::string_view> lines;
        std::string_view rest = *bytes;
        for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos;
             rest.remove_prefix(end + 2))
            lines.push_back(rest.substr(0, end));
        benchmark::DoNotOptimize(lines.data());
    }
}

void BM_LookupMix(benchmark::State& state) {
    quenlith::Quenlith q{quenlith::Platform{}};
    q.form.dictionary.caption = "USAEnglish";
    q.config.vowel = "I";
    q.config.ing = "IN";
    auto read = quenlith::readDictionaryFile(shippedBytes(), true);
    q.tables.dictionary = std::move(read->dictionary);
    // The shipped dictionary holds common inflections itself; the derived words are ones it
    // lacks, so that their stems are searched for.
    const std::vector<std::string> words = {
        "cat",      "dog",      "apple",    "zebra",      "yesterday", "mother",   // exact
        "cats",     "running",  "Cats",                                            // exact too
        "tweeting", "zooed",    "sledging", "catnapping", "yodelled",  "fonduing", // derived
        "qqqq",     "xylopxyz", "brontoxx", "mmmmm",      "1st",       "zzzzing",  // missing
    };
    std::size_t i = 0;
    for (auto _ : state) {
        auto proposal = quenlith::proposeTarget(q, words[i]);
        benchmark::DoNotOptimize(proposal);
        i = (i + 1) % words.size();
    }
}

} // namespace

BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBlankLines)
    ->RangeMultiplier(2)
    ->Range(25000, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupMix)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
