/*
 * Runs other programs for the benchmarks and measures them. Shell commands go through popen, and
 * lineCountSeconds times them that way with quoted paths. runProcess does without a shell, so the
 * status and memory that wait4 reports belong to the program itself.
 */
#include "CommandTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vude::bench {

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // one and opens it again: a'b becomes 'a'\''b'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::optional<std::string> commandOutput(const std::string& command) {
    std::FILE* output = ::popen(command.c_str(), "r");
    if (!output)
        return std::nullopt;
    std::string text;
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, output)) > 0;)
        text.append(block, got);
    // The output was read to its end first, so the command cannot block on a full pipe while
    // pclose waits. A nonzero status drops the text.
    if (::pclose(output) != 0)
        return std::nullopt;
    return text;
}

std::optional<double> lineCountSeconds(const std::vector<std::string>& files, int runs) {
    std::string command = "wc -l";
    for (const std::string& file : files)
        command += ' ' + shellQuoted(file);

    std::optional<double> fastest;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!commandOutput(command))
            return std::nullopt;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fastest = std::min(fastest.value_or(seconds), seconds);
    }
    return fastest;
}

std::optional<ProcessRun> runProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    // execv returns only on failure. _exit then ends the child without flushing stdio buffers
    // copied from the parent, which sees exit status 127.
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child)
        return std::nullopt;
    ProcessRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKiB = usage.ru_maxrss;
    return run;
}

} // namespace vude::bench
