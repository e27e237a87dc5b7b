#include "CommandTiming.h"
#include "GeneratedLibrary.h"
#include "LargeLibrary.h"
#include "ProcessMemory.h"
#include "common/MessageBox.h"
#include "library/LibrarySet.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vude::bench {

namespace {

bool holdsEveryRecord(const LibrarySet& libraries, const LargeLibrary& library) {
    return libraries.objectCount() == library.objectCount &&
           libraries.eventCount() == library.eventCount() &&
           libraries.screenCount() == library.screenCount();
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Loads the library into an empty set and answers how long that took; none when the set
// lacks a generated record or a message came.
std::optional<double> timedLoad(LibrarySet& libraries, const std::string& folder,
                                const LargeLibrary& library) {
    const QuietMessages messages;
    libraries.settings.setString(Setting::LibPath, folder);
    const auto start = std::chrono::steady_clock::now();
    libraries.loadLibraries();
    const double seconds = secondsSince(start);
    if (messages.count != 0 || !holdsEveryRecord(libraries, library))
        return std::nullopt;
    return seconds;
}

// Where the memory of a load comes from: pages the process has yet to be given, as when
// the designer loads at start-up, or the heap that the previous load freed, which leaves
// the time of the library code's own work.
enum class LoadMemory { Fresh, Reused };

// The time of loadLibraries alone, into an empty set; the set's construction and the
// destruction of the records loaded stay outside the timing. Counters: how many times
// longer a load takes than `wc -l` over the same files, the fastest run of each (the goal
// is 10 at most), and, with fresh memory, the peak memory growth of a load. The lines are
// counted again before every load, so that a machine whose speed drifts while the case
// runs gives both fastest runs from the same stretch of time.
void loadLibraries(benchmark::State& state, LoadMemory memory) {
    const LargeLibrary library{static_cast<int>(state.range(0))};
    const std::string* folder = generatedFolder(library);
    if (!folder) {
        state.SkipWithError("the library could not be generated");
        return;
    }
    const std::vector<std::string> files = library.files(*folder);

    if (memory == LoadMemory::Reused) {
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
        LibrarySet libraries;
        std::optional<PeakMemoryGrowth> growth;
        if (memory == LoadMemory::Fresh)
            growth.emplace();
        const std::optional<double> seconds = timedLoad(libraries, *folder, library);
        const std::optional<std::int64_t> grown = growth ? growth->bytes() : 0;
        if (!seconds || !grown) {
            state.SkipWithError(seconds ? "/proc/self could not be used"
                                        : "the generated library did not load as generated");
            break;
        }
        state.SetIterationTime(*seconds);
        fastestLoad = std::min(fastestLoad.value_or(*seconds), *seconds);
        peakGrowth = std::max(peakGrowth, *grown);
    }
    state.SetComplexityN(library.objectCount);
    state.counters["x_wc"] = fastestLoad.value_or(0) / fastestLineCount.value_or(1);
    if (memory == LoadMemory::Fresh)
        state.counters["peak_memory"] =
            benchmark::Counter(static_cast<double>(peakGrowth), benchmark::Counter::kDefaults,
                               benchmark::Counter::kIs1024);
}

// Each save writes all files again, as the designer does once the libraries are modified.
// The freed heap is handed back first: otherwise whether the files' text fits in memory
// that an earlier case freed, and so the time, would depend on which cases ran before.
void saveLibraries(benchmark::State& state) {
    const LargeLibrary library{static_cast<int>(state.range(0))};
    const std::string* folder = generatedFolder(library);
    LibrarySet libraries;
    if (!folder || !timedLoad(libraries, *folder, library)) {
        state.SkipWithError("the generated library did not load as generated");
        return;
    }
    const QuietMessages messages;
    for (auto _ : state) {
        libraries.markModified();
        releaseFreedHeap();
        const auto start = std::chrono::steady_clock::now();
        const bool saved = libraries.saveLibraries();
        state.SetIterationTime(secondsSince(start));
        if (!saved || messages.count != 0) {
            state.SkipWithError("the generated library could not be saved");
            break;
        }
    }
    state.SetComplexityN(library.objectCount);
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

BENCHMARK_CAPTURE(loadLibraries, fresh_memory, LoadMemory::Fresh)->Apply(atReferenceSizes);
BENCHMARK_CAPTURE(loadLibraries, reused_heap, LoadMemory::Reused)->Apply(atReferenceSizes);
BENCHMARK(saveLibraries)->Apply(atReferenceSizes);

} // namespace

} // namespace vude::bench
