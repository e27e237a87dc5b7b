/*
 * Makes a change and a background reading exclude each other through one mutex, a flag and a
 * counter of changes.
 */
#include "common/BackgroundReading.h"

namespace vude {

void BackgroundReading::beforeChange() {
    stopAsked.store(true, std::memory_order_relaxed);
    std::unique_lock lock(mutex);
    readingEnded.wait(lock, [this] { return !reading; });
    changes.fetch_add(1, std::memory_order_relaxed);
    // Cleared under the mutex and only after the old reading has ended, so that reading cannot
    // miss the request and the next does not start already stopped.
    stopAsked.store(false, std::memory_order_relaxed);
}

BackgroundReading::ChangeScope::ChangeScope(BackgroundReading& reading) : reading(reading) {
    ++reading.openScopes;
    reading.beforeChange();
}

BackgroundReading::ChangeScope::~ChangeScope() {
    --reading.openScopes;
}

bool BackgroundReading::beginReading(std::uint64_t state) {
    const std::lock_guard lock(mutex);
    if (changes.load(std::memory_order_relaxed) != state || openScopes > 0)
        return false;
    reading = true;
    return true;
}

void BackgroundReading::endReading() {
    {
        const std::lock_guard lock(mutex);
        reading = false;
    }
    readingEnded.notify_all();
}

} // namespace vude
