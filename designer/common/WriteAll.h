#pragma once

#include <string_view>

namespace vude {

// Writes every byte of `text` to an open file descriptor, going on after interrupted
// and partial writes; false, with errno set, when a write failed.
bool writeAll(int descriptor, std::string_view text);

// Writes `text` and closes the descriptor in any case; false, with errno set by the step
// that failed first, when either step failed.
bool writeAndClose(int descriptor, std::string_view text);

// Makes a write past the process's file-size limit fail with EFBIG, as one to a full disk
// does, instead of ending the process part-way through a save: the save then says so and
// removes its temporary files. Called once by each program at its start.
void failWritesPastTheFileSizeLimit();

} // namespace vude
