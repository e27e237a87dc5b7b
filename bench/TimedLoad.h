#pragma once

#include "LargeLibrary.h"
#include "library/LibrarySet.h"

#include <optional>
#include <string>

namespace vude::bench {

// Loads the generated library in `folder` into the empty set and answers how long
// loadLibraries took, in seconds; none when the set lacks a generated record or a message
// came.
std::optional<double> timedLoad(LibrarySet& libraries, const std::string& folder,
                                const LargeLibrary& library);

} // namespace vude::bench
