#pragma once

#include <cstdint>
#include <optional>

namespace vude::bench {

// Hands the heap memory that the allocator keeps but nothing uses back to the system, so
// that work started next pays for the memory it takes, as in a process that never held
// that memory (the designer loading at start-up, or saving long after its last load).
void releaseFreedHeap();

// How far the resident memory of this process rises above its size at construction, at
// its highest. Linux only: reads /proc/self/status and resets the peak through
// /proc/self/clear_refs.
class PeakMemoryGrowth {
public:
    // Releases the freed heap first: work that reuses it would grow without the resident
    // size showing it.
    PeakMemoryGrowth();

    // Bytes the peak rose so far; none when /proc could not be read or the peak reset.
    std::optional<std::int64_t> bytes() const;

private:
    std::optional<std::int64_t> startBytes;
};

} // namespace vude::bench
