/*
 * Runs recovery jobs one at a time on a thread of its own. post puts a job in the queue and wakes
 * run, which takes it out and hands it to perform with the mutex released, so posting never waits
 * for a job's disk work. The mutex guards the queue and the two flags, while access to the library
 * records is arranged through BackgroundReading.
 */
#include "recovery/RecoveryWriter.h"

#include "common/BackgroundReading.h"

#include <algorithm>

namespace vude {

RecoveryWriter::RecoveryWriter(const LibrarySet& libraries, BackgroundReading& reading,
                               Report report)
    : libraries(libraries), reading(reading), report(std::move(report)), thread([this] { run(); }) {
}

RecoveryWriter::~RecoveryWriter() {
    {
        // Set under the mutex so that run cannot check its condition, miss the notification and
        // then sleep for good.
        const std::lock_guard lock(mutex);
        ending = true;
    }
    wake.notify_one();
    thread.join();
}

void RecoveryWriter::post(Job job) {
    {
        const std::lock_guard lock(mutex);
        const auto sameCopy =
            std::find_if(waiting.begin(), waiting.end(), [&job](const Job& other) {
                return other.folder.copyFolder() == job.folder.copyFolder();
            });
        // The new job takes the old one's place in the queue: a Remove posted while a Write for
        // the same folder waits means that Write is never done. A job already under way has left
        // the queue and is not affected.
        if (sameCopy != waiting.end())
            *sameCopy = std::move(job);
        else
            waiting.push_back(std::move(job));
    }
    wake.notify_one();
}

// Must not be called from the report callback: `busy` is still true there, and the writing thread
// would wait for itself.
void RecoveryWriter::waitUntilIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return waiting.empty() && !busy; });
}

void RecoveryWriter::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return !waiting.empty() || ending; });
        if (waiting.empty())
            return; // ending, with nothing left to do
        const Job job = std::move(waiting.front());
        waiting.pop_front();
        // Set before the mutex is released, so waitUntilIdle never sees an empty queue while a job
        // is in hand.
        busy = true;
        lock.unlock();
        perform(job);
        lock.lock();
        busy = false;
        idle.notify_all();
    }
}

void RecoveryWriter::perform(const Job& job) {
    std::string error;
    if (job.kind == Job::Kind::Remove) {
        const bool removed = job.folder.remove(error);
        report(removed ? Outcome::Removed : Outcome::Failed, error);
        return;
    }
    std::optional<CustomFileTable> files = job.folder.newFiles(error);
    if (!files) {
        report(Outcome::Failed, error);
        return;
    }
    // A change since the job was posted makes it stale: the change brings a job of its own.
    if (!reading.beginReading(job.state)) {
        report(Outcome::Stopped, {});
        return;
    }
    bool stopped = false;
    // Keeps the answer as well as returning it, since compose returns false both when stopped and
    // when it fails.
    const auto stop = [this, &stopped] { return stopped = reading.stopRequested(); };
    const bool composed = job.folder.compose(*files, libraries, job.info, stop, error);
    // Putting the files in place waits for the disk, with the records left to the designer.
    reading.endReading();
    if (stopped)
        report(Outcome::Stopped, {});
    else if (!composed || !job.folder.place(*files, error))
        report(Outcome::Failed, error);
    else
        report(Outcome::Written, {});
}

} // namespace vude
