// Loading the shipped English dictionary and looking words up in it, each against its floor,
// measured in the same run: for the load, one read() of the file into one buffer and a split of
// it into lines; for the lookup, a plain binary search for the same words over the glosses.
// Each benchmark shows its time as a multiple of its floor (the counter x_floor).
#include "app/dictionary/lookup.h"
#include "app/headless_platform.h"
#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "kt/dictionary_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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

// The lines of `bytes`, split at each LF (a CR before it stays), into a vector reserved for
// about one line per 16 bytes.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    lines.reserve(bytes.size() / 16 + 1);
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const char* lineEnd = found ? static_cast<const char*>(found) : end;
        lines.emplace_back(p, static_cast<std::size_t>(lineEnd - p));
        p = lineEnd + 1;
    }
    return lines;
}

// One read() of the whole file into one buffer.
std::string readOnce(const std::string& path) {
    std::string buffer;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) std::exit(1);
    buffer.resize(static_cast<std::size_t>(info.st_size));
    if (::read(fd, buffer.data(), buffer.size()) != static_cast<ssize_t>(buffer.size()))
        std::exit(1);
    ::close(fd);
    return buffer;
}

// The median time of `work`, in nanoseconds, over batches of about 20 ms.
double medianNanoseconds(const std::function<void()>& work) {
    using Clock = std::chrono::steady_clock;
    int perBatch = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < perBatch; ++i)
            work();
        if (Clock::now() - start > std::chrono::milliseconds(20)) break;
        perBatch *= 2;
    }
    std::vector<double> times;
    for (int batch = 0; batch < 9; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < perBatch; ++i)
            work();
        times.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                        perBatch);
    }
    std::nth_element(times.begin(), times.begin() + 4, times.end());
    return times[4];
}

// Times the benchmark's loop by hand, so that its ratio to the floor can be shown.
class LoopTimer {
  public:
    LoopTimer() : start_(std::chrono::steady_clock::now()) {}
    double nanosecondsPer(benchmark::State& state) const {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        return std::chrono::duration<double, std::nano>(elapsed).count() /
               static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

double loadFloor() {
    static const double floor = medianNanoseconds([] {
        std::string bytes = readOnce(kDictionary);
        auto lines = splitLines(bytes);
        benchmark::DoNotOptimize(lines.data());
    });
    return floor;
}

void BM_ReadAndSplitLines(benchmark::State& state) {
    LoopTimer timer;
    for (auto _ : state) {
        std::string bytes = readOnce(kDictionary);
        auto lines = splitLines(bytes);
        benchmark::DoNotOptimize(lines.data());
    }
    const double time = timer.nanosecondsPer(state);
    state.counters["x_floor"] = time / loadFloor();
}

void BM_LoadDictionary(benchmark::State& state) {
    int entries = 0;
    std::size_t held = 0;
    LoopTimer timer;
    for (auto _ : state) {
        auto bytes = quenlith::readWholeFile(kDictionary);
        auto read = quenlith::readDictionaryBytes(std::move(*bytes), true);
        entries = read->dictionary.entryCount;
        held = read->dictionary.heldBytes();
        benchmark::DoNotOptimize(read);
    }
    const double time = timer.nanosecondsPer(state);
    state.counters["entries"] = entries;
    state.counters["x_floor"] = time / loadFloor();
    // The memory the loaded dictionary holds, as a multiple of the file's size.
    state.counters["x_file_bytes"] =
        static_cast<double>(held) / static_cast<double>(shippedBytes().size());
}

// Two pairs around a run of blank lines, as a hand-edited file may have. The time per blank
// line (the complexity fit) must stay flat: the run is skipped in one pass. Its floor is the
// split of the same bytes into lines.
void BM_LoadBlankLines(benchmark::State& state) {
    std::string bytes = "cat,k@t\r\n";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        bytes += "\r\n";
    bytes += "dog,dOg\r\n";
    static std::map<std::int64_t, double> floors;
    if (!floors.count(state.range(0)))
        floors[state.range(0)] = medianNanoseconds([&bytes] {
            auto lines = splitLines(bytes);
            benchmark::DoNotOptimize(lines.data());
        });
    const double floor = floors[state.range(0)];
    LoopTimer timer;
    for (auto _ : state) {
        auto read = quenlith::readDictionaryFile(bytes, true);
        benchmark::DoNotOptimize(read);
    }
    state.counters["x_floor"] = timer.nanosecondsPer(state) / floor;
    state.SetComplexityN(state.range(0));
}

// The shipped dictionary holds common inflections itself; the derived words are ones it lacks,
// so that their stems are searched for.
const std::vector<std::string> kWords = {
    "cat",      "dog",      "apple",    "zebra",      "yesterday", "mother",   // exact
    "cats",     "running",  "Cats",                                            // exact too
    "tweeting", "zooed",    "sledging", "catnapping", "yodelled",  "fonduing", // derived
    "qqqq",     "xylopxyz", "brontoxx", "mmmmm",      "1st",       "zzzzing",  // missing
};

// A binary search for the (lower-cased) words over the glosses as split from the lines.
struct PlainSearch {
    std::string bytes = shippedBytes();
    std::vector<std::string_view> glosses;
    std::vector<std::string> words;
    PlainSearch() {
        for (std::string_view line : splitLines(bytes))
            glosses.push_back(line.substr(0, line.find(',')));
        for (const std::string& word : kWords)
            words.push_back(quenlith::toLower1252(word));
    }
    bool find(std::size_t i) const {
        const auto at = std::lower_bound(glosses.begin(), glosses.end(), words[i]);
        return at != glosses.end() && *at == words[i];
    }
};

double lookupFloor() {
    static const double floor = [] {
        const PlainSearch search;
        std::size_t i = 0;
        return medianNanoseconds([&] {
            benchmark::DoNotOptimize(search.find(i));
            i = (i + 1) % search.words.size();
        });
    }();
    return floor;
}

void BM_PlainBinarySearch(benchmark::State& state) {
    const PlainSearch search;
    std::size_t i = 0;
    LoopTimer timer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.find(i));
        i = (i + 1) % search.words.size();
    }
    state.counters["x_floor"] = timer.nanosecondsPer(state) / lookupFloor();
}

void BM_LookupMix(benchmark::State& state) {
    quenlith::Quenlith q{quenlith::headlessPlatform()};
    q.form.dictionary.caption = "USAEnglish";
    q.config.linkingVowel = "I";
    q.config.ingEnding = "IN";
    auto read = quenlith::readDictionaryFile(shippedBytes(), true);
    q.tables.dictionary = std::move(read->dictionary);
    std::size_t i = 0;
    LoopTimer timer;
    for (auto _ : state) {
        auto proposal = quenlith::proposeTarget(q, kWords[i]);
        benchmark::DoNotOptimize(proposal);
        i = (i + 1) % kWords.size();
    }
    state.counters["x_floor"] = timer.nanosecondsPer(state) / lookupFloor();
}

} // namespace

BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBlankLines)
    ->RangeMultiplier(2)
    ->Range(25000, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PlainBinarySearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupMix)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
