#pragma once

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vude::test {

// AddressSanitizer reserves terabytes of address space for its own bookkeeping, so a
// limit on the address space means nothing under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCanBeLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSpaceCanBeLimited = false;
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif

// Runs `work` in a child process whose address space may grow by at most `growth` bytes
// past its size when the child starts, and answers whether `work` answered true there.
// Past the limit an allocation fails, as on a machine without the memory.
inline bool succeedsWithin(std::size_t growth, const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t bytes = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + growth;
        const rlimit limit{bytes, bytes};
        const bool succeeded = pages != 0 && ::setrlimit(RLIMIT_AS, &limit) == 0 && work();
        // Without the parent's clean-up: its temporary folders are not the child's to remove.
        std::_Exit(succeeded ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == EXIT_SUCCESS;
}

} // namespace vude::test
