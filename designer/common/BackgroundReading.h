#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace vude {

// Lets one other thread read data that the designer's thread owns and changes, without
// copying it first: the other thread reads only while the designer's thread leaves the
// data alone, and the designer's thread stops such a reading before it changes anything.
//
// The designer's thread calls beforeChange before each change (or holds a ChangeScope
// across changes that span an event loop). The reading thread asks to begin for the state
// it was given (state()); a change since then refuses it. While reading, it asks
// stopRequested between small steps, and ends as soon as that is true. So a change waits
// no longer than one such step.
class BackgroundReading {
public:
    // --- the designer's thread ---

    // Waits until no reading is under way, and makes every state handed out so far stale.
    void beforeChange();
    // What a reading thread is handed to read the data as it stands now.
    std::uint64_t state() const { return changes.load(std::memory_order_relaxed); }
    // True while a ChangeScope lives: the data is part way through a change.
    bool isChanging() const { return openScopes > 0; }

    // A change that spans an event loop (an edit open while a dialog shows): no reading
    // may begin while it lives.
    class ChangeScope {
    public:
        explicit ChangeScope(BackgroundReading& reading);
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        BackgroundReading& reading;
    };

    // --- the reading thread ---

    // True when the data is still in `state` and no change is under way: reading begins,
    // and lasts until endReading.
    bool beginReading(std::uint64_t state);
    bool stopRequested() const { return stopAsked.load(std::memory_order_relaxed); }
    void endReading();

private:
    std::mutex mutex;
    std::condition_variable readingEnded;
    bool reading = false;                  // guarded by mutex
    std::atomic<std::uint64_t> changes{0}; // written under mutex by the designer's thread
    std::atomic<bool> stopAsked{false};
    std::atomic<int> openScopes{0};
};

} // namespace vude
