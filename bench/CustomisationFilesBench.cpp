#include "GeneratedLibrary.h"
#include "TestFiles.h"
#include "library/LibrarySet.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace vude::bench {

namespace {

// A library with a customisation file of each library for every one of `count` customers:
// "vude_lib_Cn.dat" customises object BTN and "vude_scr_Cn.dat" screen MAIN. Every save
// writes each file and flushes it to the disk, and must take about the same time per file
// however many there are: `per_file` stays about level as the count doubles.
void writeCustomisedLibrary(const std::string& folder, int count) {
    const std::string object = "\n#object ;bench\nBTN ;bench\nNIL ;bench\n0 0 0 0 0 0 0 ;bench\n"
                               "NIL ;bench\n ;bench\n#endobject ;bench\n";
    const std::string screen = "\n#screen ;bench\nMAIN ;bench\n8 8 1;bench\n#endscreen ;bench\n";
    test::writeBytes(folder + "vude_lib.dat", test::crlf(object + "\n#event\n#endevent\n"));
    test::writeBytes(folder + "vude_scr.dat", test::crlf("LVER1\n\r\n" + screen));
    for (int number = 0; number < count; ++number) {
        const std::string customer = "C" + std::to_string(number);
        test::writeBytes(folder + "vude_lib_" + customer + ".dat", test::crlf(object));
        test::writeBytes(folder + "vude_scr_" + customer + ".dat", test::crlf(screen));
    }
}

void saveCustomisationFiles(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir directory;
    const std::string folder = directory.path().toStdString() + "/";
    writeCustomisedLibrary(folder, count);
    const QuietMessages messages;
    LibrarySet libraries;
    libraries.settings.setString(Setting::LibPath, folder);
    libraries.loadLibraries();
    if (libraries.objectCount() != count + 1 || libraries.screenCount() != count + 1 ||
        messages.count != 0) {
        state.SkipWithError("the generated library did not load as generated");
        return;
    }
    for (auto _ : state) {
        libraries.markModified();
        if (!libraries.saveLibraries()) {
            state.SkipWithError("the library could not be saved");
            break;
        }
    }
    const int files = 2 * (count + 1);
    state.SetComplexityN(files);
    state.counters["per_file"] = benchmark::Counter(
        files, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(saveCustomisationFiles)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

} // namespace

} // namespace vude::bench
