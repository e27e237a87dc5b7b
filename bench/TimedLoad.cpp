/*
 * Times one library load on a steady clock and gives the figure out only once the message count
 * and record counts vouch for the load.
 */
#include "TimedLoad.h"

#include "GeneratedLibrary.h"

#include <chrono>

namespace vude::bench {

namespace {

// Compares counts only, not what the records contain.
bool holdsEveryRecord(const LibrarySet& libraries, const LargeLibrary& library) {
    return libraries.objectCount() == library.objectCount &&
           libraries.eventCount() == library.eventCount() &&
           libraries.screenCount() == library.screenCount();
}

} // namespace

std::optional<double> timedLoad(LibrarySet& libraries, const std::string& folder,
                                const LargeLibrary& library) {
    // Must exist before the load starts, so that messages raised during it are counted.
    const QuietMessages messages;
    libraries.settings.setString(Setting::LibPath, folder);
    const auto start = std::chrono::steady_clock::now();
    libraries.loadLibraries(LoadHeap::ReadyForOneLoad);
    // Taken before the checks below, so their cost stays out of the result.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (messages.count != 0 || !holdsEveryRecord(libraries, library))
        return std::nullopt;
    return seconds;
}

} // namespace vude::bench
