// Starting quenlith-cli for --help against starting /bin/true, measured in the same run: --help
// loads neither Qt nor the sound decoders, so it should cost little more than any program.
// The counter x_floor is the time as a multiple of /bin/true's.
#include "core/checked_cast.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Starts the program with its output thrown away and waits for it to end.
void runOnce(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::cerr << "cannot start " << command[0] << "\n";
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << command[0] << " failed\n";
        std::exit(1);
    }
}

// The median time of one start, in nanoseconds, over 41 starts.
double medianNanoseconds(const std::vector<std::string>& command) {
    std::vector<double> times;
    for (int i = 0; i < 41; ++i) {
        const auto start = std::chrono::steady_clock::now();
        runOnce(command);
        times.push_back(
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(times.begin(), times.begin() + 20, times.end());
    return times[20];
}

const std::vector<std::string> kTrue = {"/bin/true"};

std::vector<std::string> cliHelp() {
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return {(folder / "quenlith-cli").string(), "--help"};
}

// Each iteration is the median of 41 starts, and the ratio is taken to /bin/true's median
// measured just before it; the counter is the median of the iterations' ratios. A start slowed
// now and then by another program on the machine moves it little.
void startBenchmark(benchmark::State& state, const std::vector<std::string>& command) {
    std::vector<double> ratios;
    for (auto _ : state) {
        const double floor = medianNanoseconds(kTrue);
        const double median = medianNanoseconds(command);
        state.SetIterationTime(median / 1e9);
        ratios.push_back(median / floor);
    }
    const auto middle = ratios.begin() + quenlith::checkedCast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    state.counters["x_floor"] = ratios[ratios.size() / 2];
}

void BM_StartBinTrue(benchmark::State& state) {
    startBenchmark(state, kTrue);
}

void BM_StartCliHelp(benchmark::State& state) {
    startBenchmark(state, cliHelp());
}

} // namespace

BENCHMARK(BM_StartBinTrue)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartCliHelp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
