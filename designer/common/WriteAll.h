#pragma once

#include <string_view>

namespace vude {

// Writes every byte of `text` to an open file descriptor, going on after interrupted
// and partial writes; false, with errno set, when a write failed.
bool writeAll(int descriptor, std::string_view text);

// Writes `text` and closes the descriptor in any case; false, with errno set by the step
// that failed first, when either step failed.
bool writeAndClose(int descriptor, std::string_view text);

} // namespace vude
