// How long the purge dialog takes to open in object mode over the large generated library:
// finding the objects that no screen places and showing them sorted.

#include "GeneratedLibrary.h"
#include "LargeLibrary.h"
#include "library/LibrarySet.h"
#include "library/PurgeUnused.h"
#include "ui/CPurgeDlg.h"

#include <QApplication>
#include <QListView>
#include <benchmark/benchmark.h>

namespace vude::bench {

namespace {

void openPurge(benchmark::State& state) {
    const LargeLibrary library{static_cast<int>(state.range(0))};
    const std::string* folder = generatedFolder(library);
    if (!folder) {
        state.SkipWithError("the library could not be made");
        return;
    }
    LibrarySet libraries;
    libraries.settings.setString(Setting::LibPath, *folder);
    libraries.settings.setString(Setting::IcoPath, *folder);
    const QuietMessages messages;
    libraries.loadIcons();
    libraries.loadLibraries();
    const int unused = static_cast<int>(unusedEntries(libraries, PurgeMode::Objects).size());

    for (auto _ : state) {
        CPurgeDlg purge(libraries, PurgeMode::Objects);
        purge.show();
        QApplication::processEvents(); // lays the lists out and paints them
        state.PauseTiming();
        const auto* list = purge.findChild<QListView*>(QStringLiteral("unreferencedList"));
        if (!list || list->model()->rowCount() != unused || messages.count != 0) {
            state.SkipWithError("the dialog does not list the unused objects");
            break;
        }
        purge.reject();
        state.ResumeTiming();
    }
    state.counters["unused"] = unused;
}

BENCHMARK(openPurge)
    ->Arg(LargeLibrary::ReferenceObjectCount)
    ->Arg(2 * LargeLibrary::ReferenceObjectCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

} // namespace vude::bench
