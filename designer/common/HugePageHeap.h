#pragma once

#include <cstddef>

namespace vude {

// Readies the heap, for as long as the object lives, to be filled with about
// `expectedBytes` of small records, as a large library load fills it.
//
// A load makes hundreds of thousands of small allocations, and the system hands the
// memory behind them out page by page on first touch. Where each 4 KiB page is costly to
// map (a virtual machine pays for every page table change), those page faults take longer
// than the load itself. So the heap is grown by the expected size at once and that memory
// is advised to come in 2 MiB pages, which takes one fault where 512 were needed.
// Meanwhile the heap keeps that much free memory at its top instead of handing it back,
// and large blocks come from it too instead of from mappings of their own.
//
// Setting these values switches glibc's dynamic mmap threshold off for the rest of the
// process, even after they are put back, so only a process that loads once and then ends
// should use this.
//
// On systems without glibc's allocator or huge pages, and for small loads, it does nothing.
class HugePageHeap {
public:
    explicit HugePageHeap(std::size_t expectedBytes);
    ~HugePageHeap();
    HugePageHeap(const HugePageHeap&) = delete;
    HugePageHeap& operator=(const HugePageHeap&) = delete;

private:
    bool readied = false;
};

} // namespace vude
