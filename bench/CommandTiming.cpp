#include "CommandTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace vude::bench {

namespace {

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the command, reading its output to the end; false when the command could not start
// or did not succeed.
bool runToEnd(const std::string& command) {
    std::FILE* output = ::popen(command.c_str(), "r");
    if (!output)
        return false;
    char block[4096];
    while (std::fread(block, 1, sizeof block, output) > 0) {
    }
    return ::pclose(output) == 0;
}

} // namespace

std::optional<double> lineCountSeconds(const std::vector<std::string>& files, int runs) {
    std::string command = "wc -l";
    for (const std::string& file : files)
        command += ' ' + shellQuoted(file);

    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!runToEnd(command))
            return std::nullopt;
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const auto middle = seconds.begin() + runs / 2;
    std::nth_element(seconds.begin(), middle, seconds.end());
    return *middle;
}

} // namespace vude::bench
