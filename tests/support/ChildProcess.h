#pragma once

#include <cstdio>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vude::test {

// What a body run in a child process answered; else why the test cannot run here
// (skipReason) or why the child failed (failure).
struct ChildRun {
    std::string answer;
    std::string skipReason;
    std::string failure;
};

// Runs `body` in a child process after `enter` has readied the child (given up root, set
// a limit); `enter` answers false when it could not. A body that crashes or is killed is
// a failure, not a skip.
inline ChildRun runInChild(const std::function<bool()>& enter,
                           const std::function<std::string()>& body) {
    constexpr int CouldNotEnter = 97;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {{}, "no pipe to the child process", {}};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (!enter())
            ::_exit(CouldNotEnter);
        std::string answer;
        try {
            answer = body();
        } catch (...) {
            ::_exit(CouldNotEnter + 2); // never back into the test program's own loop
        }
        for (std::size_t written = 0; written < answer.size();) {
            const ssize_t count =
                ::write(pipeEnds[1], answer.data() + written, answer.size() - written);
            if (count <= 0)
                ::_exit(CouldNotEnter + 1);
            written += static_cast<std::size_t>(count);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[4096];
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(count));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return {{}, "no child process", {}};
    if (WIFEXITED(status) && WEXITSTATUS(status) == CouldNotEnter)
        return {{}, "the child process could not be readied", {}};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {{}, {}, "the child process ended with status " + std::to_string(status)};
    return {answer, {}, {}};
}

// Runs `body` as user nobody, so that file permissions hold in it as for any user (they
// do not stop root). The tests run as root to set such files up; where that is not so,
// or there is no user nobody, the run is skipped with its reason.
inline ChildRun runAsNobody(const std::function<std::string()>& body) {
    if (::geteuid() != 0)
        return {{}, "needs root, to give up for user nobody", {}};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return {{}, "this machine has no user nobody", {}};
    const uid_t user = nobody->pw_uid;
    const gid_t group = nobody->pw_gid;
    return runInChild(
        [user, group] {
            return ::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0 &&
                   ::geteuid() != 0;
        },
        body);
}

// AddressSanitizer reserves terabytes of address space for its own bookkeeping, so a
// limit on the address space means nothing under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCanBeLimited = false;
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif

// The address space the process takes now, in bytes; 0 when it cannot be read.
inline std::size_t addressSpaceInUse() {
    std::FILE* status = std::fopen("/proc/self/statm", "r");
    if (!status)
        return 0;
    unsigned long pages = 0;
    const bool read = std::fscanf(status, "%lu", &pages) == 1;
    std::fclose(status);
    return read ? pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

// Runs `body` in a child process whose address space may grow by at most `growth` bytes
// past its size when the child starts: past that an allocation fails, as on a machine
// without the memory, and a body that does not survive it is a failure of the run.
inline ChildRun runWithAddressSpaceLimit(std::size_t growth,
                                         const std::function<std::string()>& body) {
    return runInChild(
        [growth] {
            const std::size_t inUse = addressSpaceInUse();
            const rlimit limit{inUse + growth, inUse + growth};
            return inUse != 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
        },
        body);
}

// Runs `body` in a child process of its own, whose peak memory is its own too.
inline ChildRun runInOwnProcess(const std::function<std::string()>& body) {
    return runInChild([] { return true; }, body);
}

// The most memory the process has held so far, in bytes.
inline std::size_t peakMemory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

} // namespace vude::test
