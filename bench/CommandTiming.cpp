#include "CommandTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace vude::bench {

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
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

} // namespace vude::bench
