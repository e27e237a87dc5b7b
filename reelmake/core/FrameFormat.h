#pragma once

#include "core/FfmpegHandles.h"
#include "core/FrameHeader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace reelmake {

// What a frame's header says about its pixel bits, in the terms the movie layers use.

// The pixel format of a frame's bits: 1, 4 and 8 bits index the colour table (PAL8 with
// `bits_per_coded_sample` telling the depth), 16 bits are 5-5-5, 24 and 32 bits blue,
// green, red (and a fourth byte). None for run-length or bit-field frames, which the
// movie layers cannot store as they are.
std::optional<AVPixelFormat> pixelFormatOf(const FrameHeader& header);

// The bytes of one row, padded to four bytes.
std::size_t rowBytesOf(const FrameHeader& header);

// The bytes of the whole picture the header describes, computed from width, height, bit
// count and row padding, whatever biSizeImage says; any size past MaxFrameBytes, and a
// negative width, come back as MaxFrameBytes + 1.
std::uint64_t pictureBytesOf(const FrameHeader& header);

// The one check before anything reads a frame's pixels (the readers, the previews, the
// movie writer): the frame is laid out as the movie layers read it (pixelFormatOf), has
// a picture, within the memory limit, and `bitsBytes` hold all of it.
bool holdsWholePicture(const FrameHeader& header, std::size_t bitsBytes);

// Width and height in pixels; a top-down frame has a negative height in its header.
int widthOf(const FrameHeader& header);
int heightOf(const FrameHeader& header);
bool isBottomUp(const FrameHeader& header);

// The colour table as FFmpeg takes a palette: 256 entries 0xAARRGGBB, opaque.
using Palette = std::array<std::uint32_t, 256>;
Palette paletteOf(const FrameHeader& header);

} // namespace reelmake
