#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vude::bench {

// The median wall-clock time, in seconds, of `runs` runs (one at least) of `wc -l` over
// `files`: the yardstick for reading the same files. The median, as a run now and then
// waits for a busy machine. The time includes starting the shell and wc, about a
// millisecond. None when a run failed.
std::optional<double> lineCountSeconds(const std::vector<std::string>& files, int runs);

} // namespace vude::bench
