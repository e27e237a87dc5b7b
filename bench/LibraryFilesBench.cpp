#include "CommandTiming.h"
#include "GeneratedLibrary.h"
#include "ProcessMemory.h"
#include "TimedLoad.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vude::bench {

namespace {

// Where a load runs: in a process of its own, as the designer loads at start-up into a
// heap that nothing has used before, or in this process, into the heap that the previous
// load freed, which leaves the time of the library code's own work.
enum class LoadProcess { New, Reused };

struct StartUpLoad {
    double seconds = 0;
    std::int64_t peakGrowth = 0;
};

// Runs vude_load_at_start_up (see LoadAtStartUp.cpp) on the library; none when it failed.
std::optional<StartUpLoad> loadAtStartUp(const std::string& folder, const LargeLibrary& library) {
    const std::optional<std::string> output =
        commandOutput(shellQuoted(VUDE_LOAD_AT_START_UP) + ' ' + shellQuoted(folder) + ' ' +
                      std::to_string(library.objectCount));
    StartUpLoad load;
    long long bytes = 0;
    if (!output || std::sscanf(output->c_str(), "%lf %lld", &load.seconds, &bytes) != 2)
        return std::nullopt;
    load.peakGrowth = bytes;
    return load;
}

// The time of loadLibraries alone, into an empty set; the set's construction and the
// destruction of the records loaded stay outside the timing. Counters: how many times
// longer a load takes than `wc -l` over the same files, the fastest run of each (the goal
// is 10 at most), and, in a new process, the peak memory growth of a load. The lines are
// counted again before every load, so that a machine whose speed drifts while the case
// runs gives both fastest runs from the same stretch of time.
void loadLibraries(benchmark::State& state, LoadProcess process) {
    const LargeLibrary library{static_cast<int>(state.range(0))};
    const std::string* folder = generatedFolder(library);
    if (!folder) {
        state.SkipWithError("the library could not be generated");
        return;
    }
    const std::vector<std::string> files = library.files(*folder);

    if (process == LoadProcess::Reused) {
        LibrarySet firstLoad; // leaves a freed heap behind for the timed loads
        timedLoad(firstLoad, *folder, library);
    }

    std::optional<double> fastestLoad;
    std::optional<double> fastestLineCount;
    std::int64_t peakGrowth = 0;
    for (auto _ : state) {
        const std::optional<double> lineCount = lineCountSeconds(files, 3);
        if (!lineCount) {
            state.SkipWithError("the library could not be counted with wc -l");
            break;
        }
        fastestLineCount = std::min(fastestLineCount.value_or(*lineCount), *lineCount);

        std::optional<double> seconds;
        if (process == LoadProcess::New) {
            const std::optional<StartUpLoad> load = loadAtStartUp(*folder, library);
            seconds = load ? std::optional(load->seconds) : std::nullopt;
            peakGrowth = std::max(peakGrowth, load ? load->peakGrowth : 0);
        } else {
            LibrarySet libraries;
            seconds = timedLoad(libraries, *folder, library);
        }
        if (!seconds) {
            state.SkipWithError("the generated library did not load as generated");
            break;
        }
        state.SetIterationTime(*seconds);
        fastestLoad = std::min(fastestLoad.value_or(*seconds), *seconds);
    }
    state.SetComplexityN(library.objectCount);
    state.counters["x_wc"] = fastestLoad.value_or(0) / fastestLineCount.value_or(1);
    if (process == LoadProcess::New)
        state.counters["peak_memory"] =
            benchmark::Counter(static_cast<double>(peakGrowth), benchmark::Counter::kDefaults,
                               benchmark::Counter::kIs1024);
}

// Each save writes all files again, as the designer does once the libraries are modified.
// The freed heap is handed back first: otherwise whether the files' text fits in memory
// that an earlier case freed, and so the time, would depend on which cases ran before.
// After each save the saved files are loaded again, untimed, into memory handed back to
// the system like the save's; `x_load` is how many times longer the fastest save takes
// than the fastest of those loads (goal: 1.5 at most).
void saveLibraries(benchmark::State& state) {
    const LargeLibrary library{static_cast<int>(state.range(0))};
    const std::string* folder = generatedFolder(library);
    LibrarySet libraries;
    if (!folder || !timedLoad(libraries, *folder, library)) {
        state.SkipWithError("the generated library did not load as generated");
        return;
    }
    const QuietMessages messages;
    std::optional<double> fastestSave;
    std::optional<double> fastestLoad;
    for (auto _ : state) {
        libraries.markModified();
        releaseFreedHeap();
        const auto start = std::chrono::steady_clock::now();
        const bool saved = libraries.saveLibraries();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (!saved || messages.count != 0) {
            state.SkipWithError("the generated library could not be saved");
            break;
        }
        fastestSave = std::min(fastestSave.value_or(seconds), seconds);

        state.PauseTiming();
        releaseFreedHeap();
        LibrarySet reloaded;
        const std::optional<double> load = timedLoad(reloaded, *folder, library);
        state.ResumeTiming();
        if (!load) {
            state.SkipWithError("the saved library did not load as generated");
            break;
        }
        fastestLoad = std::min(fastestLoad.value_or(*load), *load);
    }
    state.SetComplexityN(library.objectCount);
    state.counters["x_load"] = fastestSave.value_or(0) / fastestLoad.value_or(1);
}

// The reference size of a large library, and twice that. A case runs for two seconds at
// least, so that several loads or saves average out the noise of a shared machine.

void atReferenceSizes(benchmark::internal::Benchmark* run) {
    run->Arg(LargeLibrary::ReferenceObjectCount)
        ->Arg(2 * LargeLibrary::ReferenceObjectCount)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2)
        ->UseManualTime()
        ->Complexity(benchmark::oN);
}

BENCHMARK_CAPTURE(loadLibraries, new_process, LoadProcess::New)->Apply(atReferenceSizes);
BENCHMARK_CAPTURE(loadLibraries, reused_heap, LoadProcess::Reused)->Apply(atReferenceSizes);
BENCHMARK(saveLibraries)->Apply(atReferenceSizes);

} // namespace

} // namespace vude::bench
