#pragma once

#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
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

// Runs `body` in a child process that has given up root for user nobody, so that file
// permissions hold in it as for any user (they do not stop root). The tests run as root
// to set such files up; where that is not so, or there is no user nobody, the answer
// says why and the caller skips.
inline ChildRun runAsNobody(const std::function<std::string()>& body) {
    constexpr int CouldNotGiveUpRoot = 97;
    if (::geteuid() != 0)
        return {{}, "needs root, to give up for user nobody", {}};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return {{}, "this machine has no user nobody", {}};
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {{}, "no pipe to the child process", {}};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0 || ::geteuid() == 0)
            ::_exit(CouldNotGiveUpRoot);
        const std::string answer = body();
        for (std::size_t written = 0; written < answer.size();) {
            const ssize_t count =
                ::write(pipeEnds[1], answer.data() + written, answer.size() - written);
            if (count <= 0)
                ::_exit(3);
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
    if (WIFEXITED(status) && WEXITSTATUS(status) == CouldNotGiveUpRoot)
        return {{}, "the child process could not become user nobody", {}};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {{}, {}, "the child process ended with status " + std::to_string(status)};
    return {answer, {}, {}};
}

} // namespace vude::test
