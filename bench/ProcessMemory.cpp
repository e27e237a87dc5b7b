#include "ProcessMemory.h"

#include <fstream>
#include <limits>
#include <malloc.h>
#include <string>

namespace vude::bench {

namespace {

// A "Vm...:  1234 kB" line of /proc/self/status, in bytes.
std::optional<std::int64_t> statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string name; status >> name;) {
        std::int64_t kilobytes = 0;
        if (name == field + ":" && status >> kilobytes)
            return kilobytes * 1024;
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

// Writing 5 to clear_refs sets the peak (VmHWM) back to the current size (VmRSS).
bool resetPeak() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.close();
    return !clearRefs.fail();
}

} // namespace

void releaseFreedHeap() {
    malloc_trim(0);
}

// The kernel records the peak before every shrink of the resident set and VmHWM answers
// the larger of that record and the current size, so the peak is exact to the page,
// however briefly it lasted.
PeakMemoryGrowth::PeakMemoryGrowth() {
    releaseFreedHeap();
    if (resetPeak())
        startBytes = statusBytes("VmRSS");
}

std::optional<std::int64_t> PeakMemoryGrowth::bytes() const {
    const std::optional<std::int64_t> peak = statusBytes("VmHWM");
    if (!startBytes || !peak)
        return std::nullopt;
    return *peak - *startBytes;
}

} // namespace vude::bench
