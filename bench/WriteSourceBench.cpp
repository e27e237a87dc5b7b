/*
 * Times the generation of the source files against the size of the library. The set-up, outside
 * the timed loop, points the path settings at the generated folder and a temporary one and loads
 * the icons and libraries once. Each iteration then runs the stages and commits the files, so
 * loading never enters the measured time.
 */
#include "GeneratedLibrary.h"
#include "LargeLibrary.h"
#include "codegen/SourceOutput.h"
#include "codegen/WriteSource.h"
#include "library/LibrarySet.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace vude::bench {

namespace {

// Write Source over the large library and twice its size, into files as the designer
// writes them: the time should double with the library.
void writeSource(benchmark::State& state) {
    const LargeLibrary library{static_cast<int>(state.range(0))};
    const std::string* folder = generatedFolder(library);
    QTemporaryDir output;
    if (!folder || !output.isValid()) {
        state.SkipWithError("the library or the output folder could not be made");
        return;
    }
    LibrarySet libraries;
    libraries.settings.setString(Setting::LibPath, *folder);
    libraries.settings.setString(Setting::IcoPath, *folder);
    // The paths are taken from the settings only after both output folders are in them; taken
    // earlier, they would miss the temporary folder.
    const SourcePaths paths = [&] {
        const std::string outputFolder = output.path().toStdString() + "/";
        libraries.settings.setString(Setting::ObjOutPath, outputFolder);
        libraries.settings.setString(Setting::EvtOutPath, outputFolder);
        return SourcePaths::fromSettings(libraries.settings);
    }();
    const QuietMessages messages;
    libraries.loadIcons();
    libraries.loadLibraries();

    for (auto _ : state) {
        DiskOutput files;
        if (runSourceStages(libraries, paths, files) != 0 || !files.commit() ||
            messages.count != 0) {
            state.SkipWithError("Write Source failed or asked something");
            break;
        }
    }
    // The linear fit needs its N, which is the number of objects in the library.
    state.SetComplexityN(library.objectCount);
}

BENCHMARK(writeSource)
    ->Arg(LargeLibrary::ReferenceObjectCount)
    ->Arg(2 * LargeLibrary::ReferenceObjectCount)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->Complexity(benchmark::oN);

} // namespace

} // namespace vude::bench
