#include "common/HugePageHeap.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace vude {

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)

namespace {

constexpr std::uintptr_t HugePageSize = std::uintptr_t(2) << 20;
// A smaller load is over before its page faults count.
constexpr std::size_t WorthwhileBytes = 16 * HugePageSize;
// glibc's own values of the settings changed here (see mallopt(3)).
constexpr int DefaultTopPad = 128 * 1024;
constexpr int DefaultMmapMax = 65536;

} // namespace

HugePageHeap::HugePageHeap(std::size_t expectedBytes) {
    if (expectedBytes < WorthwhileBytes || expectedBytes > INT_MAX)
        return;
    // While the load lasts, large blocks such as the indexes of the record lists come from
    // the top of the heap, where the huge pages are, rather than from mappings of their own;
    // and freeing the block below leaves it there rather than handing it back to the system.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TOP_PAD, static_cast<int>(expectedBytes));
    readied = true;
    void* block = std::malloc(expectedBytes);
    if (!block)
        return;
    // Only whole huge pages inside the block can be advised.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + HugePageSize - 1) & ~(HugePageSize - 1);
    const std::uintptr_t last = (start + expectedBytes) & ~(HugePageSize - 1);
    if (first < last)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    std::free(block);
}

// The free memory at the top of the heap may go back to the system again, and large blocks
// have mappings of their own again.
HugePageHeap::~HugePageHeap() {
    if (readied) {
        mallopt(M_TOP_PAD, DefaultTopPad);
        mallopt(M_MMAP_MAX, DefaultMmapMax);
    }
}

#else

HugePageHeap::HugePageHeap(std::size_t) {}
HugePageHeap::~HugePageHeap() = default;

#endif

} // namespace vude
