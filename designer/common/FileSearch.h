#pragma once

#include <string>
#include <vector>

namespace vude {

// The names of the regular files in `folder` whose names begin with `prefix` and end
// with `suffix` (the pattern prefix*suffix), sorted by name in byte order so that every
// machine reads a folder in the same order. Names are matched case-sensitively.
std::vector<std::string> findFiles(const std::string& folder, const std::string& prefix,
                                   const std::string& suffix);

} // namespace vude
