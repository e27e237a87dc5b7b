// vudegen over the generated library, each run in a process of its own as a build script
// starts it: Write Source and --check, the load included. Counters: how many times longer
// a run takes than `wc -l` over the library and the six headers (x_wc, the goal 10 at
// most), the peak memory of the run, and how far that peak lies above the peak of a run
// that loads the same library and draws one small screen (over_load: what generating
// costs beyond holding the library, which must not grow with the headers).

#include "CommandTiming.h"
#include "GeneratedLibrary.h"
#include "LargeLibrary.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace vude::bench {

namespace {

const char* const HeaderNames[] = {"zgen03glob_events.hc", "zsys07_obj.hc",
                                   "zsys07_obj.hv",        "zsys07_screen.hc",
                                   "zsys07_screen.hv",     "zsys07_screendata.hv"};

enum class Run { WriteSource, Check };

std::vector<std::string> vudegen(const std::string& library, const std::string& output,
                                 std::vector<std::string> action) {
    std::vector<std::string> arguments{
        VUDEGEN_PROGRAM, "--no-profile",         "--set", "LibPath=" + library,
        "--set",         "IcoPath=" + library,   "--set", "ObjOutPath=" + output,
        "--set",         "EvtOutPath=" + output, "--yes"};
    arguments.insert(arguments.end(), action.begin(), action.end());
    return arguments;
}

void vudegenRun(benchmark::State& state, Run run) {
    const LargeLibrary library{static_cast<int>(state.range(0))};
    const std::string* folder = generatedFolder(library);
    QTemporaryDir outputDirectory;
    if (!folder || !outputDirectory.isValid()) {
        state.SkipWithError("the library or the output folder could not be made");
        return;
    }
    const std::string output = outputDirectory.path().toStdString() + "/";
    const std::optional<ProcessRun> written =
        runProcess(vudegen(*folder, output, {"--write-source"}));
    const std::optional<ProcessRun> loaded =
        runProcess(vudegen(*folder, output, {"--render", "SCR_0=" + output + "screen.bmp"}));
    if (!written || written->exitStatus != 0 || !loaded || loaded->exitStatus != 0) {
        // The reporter keeps the message's address until the end of the program.
        static std::string failure;
        failure = "vudegen failed on the generated library: exit status " +
                  std::to_string(written ? written->exitStatus : -1) + " and " +
                  std::to_string(loaded ? loaded->exitStatus : -1);
        state.SkipWithError(failure.c_str());
        return;
    }
    std::vector<std::string> files = library.files(*folder);
    for (const char* name : HeaderNames)
        files.push_back(output + name);
    const std::vector<std::string> action = run == Run::WriteSource
                                                ? std::vector<std::string>{"--write-source"}
                                                : std::vector<std::string>{"--check"};

    std::optional<double> fastestRun;
    std::optional<double> fastestLineCount;
    long peakKiB = 0;
    for (auto _ : state) {
        const std::optional<double> lineCount = lineCountSeconds(files, 3);
        const std::optional<ProcessRun> timed = runProcess(vudegen(*folder, output, action));
        if (!lineCount || !timed || timed->exitStatus != 0) {
            state.SkipWithError("vudegen or wc -l failed");
            break;
        }
        state.SetIterationTime(timed->seconds);
        fastestRun = std::min(fastestRun.value_or(timed->seconds), timed->seconds);
        fastestLineCount = std::min(fastestLineCount.value_or(*lineCount), *lineCount);
        peakKiB = std::max(peakKiB, timed->peakKiB);
    }
    state.SetComplexityN(library.objectCount);
    state.counters["x_wc"] = fastestRun.value_or(0) / fastestLineCount.value_or(1);
    const auto kibibytes = [](long kib) {
        return benchmark::Counter(static_cast<double>(kib) * 1024, benchmark::Counter::kDefaults,
                                  benchmark::Counter::kIs1024);
    };
    state.counters["peak_memory"] = kibibytes(peakKiB);
    state.counters["over_load"] = kibibytes(peakKiB - loaded->peakKiB);
}

void atReferenceSizes(benchmark::internal::Benchmark* run) {
    run->Arg(LargeLibrary::ReferenceObjectCount)
        ->Arg(2 * LargeLibrary::ReferenceObjectCount)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseManualTime();
}

BENCHMARK_CAPTURE(vudegenRun, write_source, Run::WriteSource)->Apply(atReferenceSizes);
BENCHMARK_CAPTURE(vudegenRun, check, Run::Check)->Apply(atReferenceSizes);

} // namespace

} // namespace vude::bench
