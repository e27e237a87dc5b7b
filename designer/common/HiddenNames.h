#pragma once

#include <cstddef>
#include <string>

namespace vude {

// How many unpredictable names are tried before a folder is taken for one that refuses
// new files: each name is taken only when nothing stands there.
constexpr int HiddenNameAttempts = 100;

// Where the name of the file at `path` starts.
std::size_t nameStartOf(const std::string& path);

// A hidden name beside `path` for the new or the old contents of that file, which
// nobody can predict: ".NAME.RANDOM" followed by `suffix`, where NAME is at most the
// first 32 bytes of the file's name, so that a file whose name is as long as the file
// system allows still has a temporary name beside it.
std::string hiddenNameBeside(const std::string& path, const char* suffix);

} // namespace vude
