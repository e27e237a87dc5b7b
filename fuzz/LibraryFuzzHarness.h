#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vude {
class CustomFileTable;
class LibrarySet;
} // namespace vude

// What the object and the screen fuzz targets do alike.
namespace vude::fuzz {

// The customisation name under which every input is read a second time.
inline const std::string CustomName = "RX7";

std::string textOf(const std::uint8_t* data, std::size_t size);

// Answers the readers' messages without showing them, so that fuzzing stays quiet.
// Questions are answered Yes and No in turn, so that both answers are taken; the turn
// starts with Yes for every input, so that an input takes the same path each time it runs.
void answerMessagesQuietly();

// Reads `text` as the main object and event file and then as the customisation file of
// CustomName, the order in which the library is loaded.
void readAsObjectLibrary(LibrarySet& libraries, const std::string& text);

// Runs a library writer on a file table that is never committed: the files are composed
// in memory and nothing reaches the disk.
using LibraryWriter = std::function<bool(const LibrarySet& libraries, CustomFileTable& files)>;
void composeWithoutSaving(const LibrarySet& libraries, const LibraryWriter& write);

} // namespace vude::fuzz
