#pragma once

#include "core/ErrorMessages.h"
#include "core/FrameHeader.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace reelmake {

// The pixel bits of one frame, as the header that came with them describes them.
using FrameBits = std::vector<std::uint8_t>;

// The largest image a frame may hold, stored or converted: 256 MiB, an 8192 x 8192 frame
// of 32-bit pixels. Larger sizes are refused with ErrorBitmapMemory before anything is
// allocated, so that a damaged header cannot ask for gigabytes.
constexpr std::size_t MaxFrameBytes = std::size_t{1} << 28;

// Every reader fills `header` (starting from all zero) and returns the bits, or shows the
// error code that says why the frame cannot be read (ErrorMessages.h) and returns nothing;
// the caller then skips the frame.

// ReadTgaFrame when the current run's useTga is set, else ReadBmpFrame.
std::optional<FrameBits> ReadFrame(const std::string& path, FrameHeader& header);

// As ReadFrame, into `bits`: a run reads every frame into the same memory, as a fresh
// block per frame would cost page faults for every frame. False when the frame cannot
// be read.
bool ReadFrameInto(const std::string& path, FrameHeader& header, FrameBits& bits);

// What reading one frame file came to, kept for the thread that reports it.
struct FrameRead {
    FrameHeader header{};
    FrameBits bits;
    ErrorCode error = ErrorNone; // the code that refuses the frame; ErrorNone when it was read
    std::string remarks;         // what reading it prints on standard output (a Targa ID)
};

// As ReadFrameInto, a Targa file when `tga` is set, but showing and printing nothing, so
// that it can run on any thread; `read.bits` keeps its memory from frame to frame.
void readFrameSilently(const std::string& path, bool tga, FrameRead& read);

// Prints the remarks and shows the error of a frame read silently, as reading it with
// ReadFrameInto would have; true when the frame was read.
bool reportFrameRead(const FrameRead& read);

// A Windows bitmap file, bits and colour table as stored. A bitmap without a picture (a
// side of 0 or of -2147483648) is refused as not a bitmap.
std::optional<FrameBits> ReadBmpFrame(const std::string& path, FrameHeader& header);

// A Targa file converted to a 24-bit bottom-up bitmap with rows padded to four bytes. An
// image of width or height 0 is refused as an unsupported type.
std::optional<FrameBits> ReadTgaFrame(const std::string& path, FrameHeader& header);

// The same readers over bytes already open, for the fuzz targets and the tests; they show
// the same codes, except that opening cannot fail.
std::optional<FrameBits> readBmpFrame(std::istream& file, FrameHeader& header);
std::optional<FrameBits> readTgaFrame(std::istream& file, FrameHeader& header);

} // namespace reelmake
