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
