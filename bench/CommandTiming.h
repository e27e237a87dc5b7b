#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vude::bench {

// The fastest wall-clock time, in seconds, of `runs` runs of `wc -l` over `files`: the
// yardstick for reading the same files. The fastest run is the one a busy machine
// disturbed least. The time includes starting the shell and wc, about a millisecond. None
// when a run failed.
std::optional<double> lineCountSeconds(const std::vector<std::string>& files, int runs);

// The text in single quotes for the shell, each single quote of it escaped.
std::string shellQuoted(const std::string& text);

// What the shell command writes to its standard output; none when it could not start or
// did not succeed.
std::optional<std::string> commandOutput(const std::string& command);

// One run of a program in a process of its own.
struct ProcessRun {
    int exitStatus = -1; // -1 when it did not exit normally
    double seconds = 0;  // on the clock, from start to exit
    long peakKiB = 0;    // the highest resident memory of the process
};

// Runs `arguments` (the program first) with its output discarded; none when it could not
// be started.
std::optional<ProcessRun> runProcess(const std::vector<std::string>& arguments);

} // namespace vude::bench
