// Reading KT's comma-and-line files field by field, against only splitting the same bytes at
// commas and line ends.
#include "core/checked_cast.h"
#include "core/text_io.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Builds `pairs` lines of two comma-separated fields ending in CR LF; the second field holds a
// non-ASCII byte and a number from 0 to 96, so line lengths vary the way real pairs do.
std::string dictionaryLike(int pairs) {
    std::string bytes;
    for (int i = 0; i < pairs; ++i) {
        bytes += "word" + std::to_string(i) + ",w\x8Ard" + std::to_string(i % 97) + "\r\n";
    }
    return bytes;
}

void BM_FieldReader(benchmark::State& state) {
    const std::string bytes = dictionaryLike(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        quenlith::FieldReader reader(bytes);
        std::size_t total = 0;
        // The loop ends when readField yields nothing; summing the field sizes makes the result
        // depend on every field read, so no read can be optimised away.
        while (auto field = reader.readField())
            total += field->size();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * quenlith::checkedCast<std::int64_t>(bytes.size()));
}

void BM_PlainSplit(benchmark::State& state) {
    const std::string bytes = dictionaryLike(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t total = 0, start = 0;
        // The floor: one pass that only finds commas and LFs, counting each CR as part of the
        // field that the LF ends.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == ',' || c == '\n') {
                total += i - start;
                start = i + 1;
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * quenlith::checkedCast<std::int64_t>(bytes.size()));
}

} // namespace

// Both run over the same 63000 pairs, so their bytes-per-second figures compare directly.
BENCHMARK(BM_FieldReader)->Arg(63000);
BENCHMARK(BM_PlainSplit)->Arg(63000);
BENCHMARK_MAIN();
