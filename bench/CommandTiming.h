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

} // namespace vude::bench
