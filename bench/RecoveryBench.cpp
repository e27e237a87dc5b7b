// What a recovery copy costs the designer's thread over the large generated library: the
// time to ask for a copy, and the longest an edit waits for a copy that is being written
// to stop reading the records. The copy itself is written on the writer's thread; its time
// is reported beside them for comparison.

#include "GeneratedLibrary.h"
#include "LargeLibrary.h"
#include "TimedLoad.h"
#include "library/LibraryEdit.h"
#include "library/LibrarySet.h"
#include "recovery/RecoveryKeeper.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <thread>

namespace vude::bench {

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// An edit of one object's prompt, as the properties dialog makes one.
void editPrompt(LibrarySet& libraries, const std::string& id, int round) {
    LibraryEdit edit(libraries, "Prompt");
    edit.object(id)->defaultPrompt = "Round " + std::to_string(round);
    edit.commit();
}

// Each round asks for a copy and then, while the writer composes it, makes an edit. The
// time measured is the designer's thread's share: the request, and the edit's wait for
// the writer to stop. Counters: the longest of each, and how long the writer takes over a
// whole copy when nothing stops it.
void recoveryCopyOnTheDesignersThread(benchmark::State& state) {
    const LargeLibrary library{static_cast<int>(state.range(0))};
    const std::string* folder = generatedFolder(library);
    QTemporaryDir root;
    LibrarySet libraries;
    if (!folder || !root.isValid() || !timedLoad(libraries, *folder, library)) {
        state.SkipWithError("the library could not be made or loaded");
        return;
    }
    const QuietMessages messages;
    const std::string id = libraries.objects().begin()->id;
    RecoveryKeeper keeper(libraries, root.path().toStdString() + "/");
    editPrompt(libraries, id, 0);

    const Clock::time_point wholeStart = Clock::now();
    keeper.writeCopyNow();
    keeper.waitForWriter();
    const double wholeCopy = millisecondsSince(wholeStart);

    double longestRequest = 0;
    double longestEditWait = 0;
    int round = 0;
    for (auto _ : state) {
        const Clock::time_point requestStart = Clock::now();
        keeper.writeCopyNow();
        const double request = millisecondsSince(requestStart);
        // Part way through the copy: the writer reads the records for most of its time.
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wholeCopy / 4));
        const Clock::time_point editStart = Clock::now();
        editPrompt(libraries, id, ++round);
        const double edit = millisecondsSince(editStart);
        keeper.waitForWriter();
        longestRequest = std::max(longestRequest, request);
        longestEditWait = std::max(longestEditWait, edit);
        state.SetIterationTime((request + edit) / 1000);
    }
    if (messages.count != 0)
        state.SkipWithError("a message came while copying");
    state.counters["longestRequestMs"] = longestRequest;
    state.counters["longestEditMs"] = longestEditWait;
    state.counters["wholeCopyOnWriterMs"] = wholeCopy;
    keeper.finish();
}

BENCHMARK(recoveryCopyOnTheDesignersThread)
    ->Arg(LargeLibrary::ReferenceObjectCount)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

} // namespace

} // namespace vude::bench
