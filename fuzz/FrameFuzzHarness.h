#pragma once

#include "core/FrameReaders.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// What the two frame reader fuzz targets do alike.
namespace reelmake::fuzz {

// Stops the fuzzer where a promise of the reader is broken.
void check(bool promise);

using StreamReader = std::optional<FrameBits> (*)(std::istream& file, FrameHeader& header);

// Reads the input as a frame file without showing its error, and checks what every reader
// promises: a refused frame shows exactly one error, an accepted one none, and its bits
// are as many as the header's image size and within MaxFrameBytes. Returns the bits of an
// accepted frame for the target's own checks.
std::optional<FrameBits> readChecked(StreamReader read, const std::uint8_t* data, std::size_t size,
                                     FrameHeader& header);

} // namespace reelmake::fuzz
