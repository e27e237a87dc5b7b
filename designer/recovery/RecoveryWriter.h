#pragma once

#include "recovery/RecoveryFolder.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace vude {

class BackgroundReading;
class LibrarySet;

// The thread that writes and removes recovery copies, so that the designer's window never
// waits for the disk. It reads the records themselves, without a copy of them, while the
// designer's thread leaves them alone (see BackgroundReading): a change that comes first
// stops the writing, and the copy is left as it was.
//
// Jobs are taken in order; a job posted while another for the same copy waits replaces
// it, since only the latest state of the libraries matters.
class RecoveryWriter {
public:
    struct Job {
        enum class Kind { Write, Remove };
        Kind kind = Kind::Write;
        RecoveryFolder folder;
        RecoveryInfo info;       // for Write
        std::uint64_t state = 0; // for Write: BackgroundReading::state() when posted
    };
    enum class Outcome { Written, Removed, Stopped, Failed };
    // Told on the writing thread after each job.
    using Report = std::function<void(Outcome, const std::string& error)>;

    RecoveryWriter(const LibrarySet& libraries, BackgroundReading& reading, Report report);
    // Finishes the job under way and the one waiting, then ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    void post(Job job);
    // Waits until every job posted has been done.
    void waitUntilIdle();

private:
    void run();
    void perform(const Job& job);

    const LibrarySet& libraries;
    BackgroundReading& reading;
    Report report;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> waiting; // guarded by mutex
    bool busy = false;       // guarded by mutex
    bool ending = false;     // guarded by mutex
    std::thread thread;      // last: starts once everything else is ready
};

} // namespace vude
