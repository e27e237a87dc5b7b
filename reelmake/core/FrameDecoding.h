#pragma once

// What the two frame readers share: reading bytes from a stream that may end early, and
// image sizes that cannot overflow. Used only inside reelmake_core.

#include "core/ErrorMessages.h"
#include "core/FrameHeader.h"
#include "core/FrameReaders.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace reelmake {

// Any size past MaxFrameBytes; the size helpers stop there instead of overflowing.
constexpr std::uint64_t TooManyBytes = std::uint64_t{MaxFrameBytes} + 1;

// The bytes of one bitmap row of `width` pixels of `bitCount` bits, padded to four bytes.
std::uint64_t paddedRowBytes(std::uint64_t bitCount, std::uint64_t width);

// rowBytes x rows, or TooManyBytes when that passes MaxFrameBytes.
std::uint64_t imageBytes(std::uint64_t rowBytes, std::uint64_t rows);

// Reads exactly `count` bytes; false when the stream ends first.
bool readInto(std::istream& file, void* target, std::size_t count);

// Reads exactly `count` bytes into `bits`, which then holds those bytes alone. It grows as
// the bytes arrive, so that a header that claims more than the file holds costs no more
// memory than the file does. False, with `bits` undefined, when the stream ends first.
bool readBits(std::istream& file, std::size_t count, FrameBits& bits);

// Fills `header` and `bits` from a frame file, or says which error refuses it. Lines the
// file has for standard output (a Targa file's ID) are added to `remarks` rather than
// printed, so that a frame decoded ahead of its turn prints them when it is taken.
using FrameDecoder = ErrorCode (*)(std::istream& file, FrameHeader& header, FrameBits& bits,
                                   std::string& remarks);
ErrorCode decodeBmp(std::istream& file, FrameHeader& header, FrameBits& bits, std::string& remarks);
ErrorCode decodeTga(std::istream& file, FrameHeader& header, FrameBits& bits, std::string& remarks);

} // namespace reelmake
