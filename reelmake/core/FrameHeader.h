#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace reelmake {

// The 40-byte header of a device-independent bitmap, fields in their standard order and
// sizes, so that the structure is the header's bytes on a little-endian machine.
struct BITMAPINFOHEADER {
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};

// One colour table entry as a bitmap stores it.
struct RGBQUAD {
    std::uint8_t rgbBlue;
    std::uint8_t rgbGreen;
    std::uint8_t rgbRed;
    std::uint8_t rgbReserved;
};

// What a frame reader fills in besides the pixel bits: the bitmap header, a colour table
// of 256 entries and 4 spare bytes, 1068 bytes laid out as a bitmap's format block, so
// that a writer can take the structure as bytes. A value-initialised header is all zero.
struct FrameHeader {
    BITMAPINFOHEADER bmiHeader;
    std::array<RGBQUAD, 256> bmiColors;
    std::array<std::uint8_t, 4> spare;
};

static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(offsetof(BITMAPINFOHEADER, biCompression) == 16);
static_assert(offsetof(BITMAPINFOHEADER, biClrImportant) == 36);
static_assert(sizeof(RGBQUAD) == 4);
static_assert(sizeof(FrameHeader) == 1068);
static_assert(offsetof(FrameHeader, bmiColors) == 40);
static_assert(std::is_trivially_copyable_v<FrameHeader> && std::is_standard_layout_v<FrameHeader>);
// The fields are native integers; their bytes are the stored format only on little-endian
// machines.
static_assert(std::endian::native == std::endian::little);

} // namespace reelmake
