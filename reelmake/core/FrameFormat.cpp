/*
 * Turns a frame's bitmap header into the pixel format, sizes, row order and palette that pixel
 * code works with. The functions keep no state and depend on their arguments alone, so they can be
 * called in any order. The size functions build on widthOf and heightOf, which drop the signs, and
 * holdsWholePicture joins them with pixelFormatOf into one yes or no.
 */
#include "core/FrameFormat.h"

#include "core/FrameDecoding.h"

#include <cstdlib>

namespace reelmake {

namespace {

constexpr std::uint32_t UncompressedRgb = 0; // BI_RGB

} // namespace

std::optional<AVPixelFormat> pixelFormatOf(const FrameHeader& header) {
    if (header.bmiHeader.biCompression != UncompressedRgb)
        return std::nullopt;
    switch (header.bmiHeader.biBitCount) {
    case 1:
    case 4:
    case 8:
        return AV_PIX_FMT_PAL8;
    case 16:
        return AV_PIX_FMT_RGB555LE;
    case 24:
        return AV_PIX_FMT_BGR24;
    case 32:
        return AV_PIX_FMT_BGRA;
    default:
        return std::nullopt;
    }
}

std::size_t rowBytesOf(const FrameHeader& header) {
    // At 24 bits, 5 pixels take 120 bits, which round up to 16 bytes.
    return static_cast<std::size_t>(
        paddedRowBytes(header.bmiHeader.biBitCount, static_cast<std::uint64_t>(widthOf(header))));
}

std::uint64_t pictureBytesOf(const FrameHeader& header) {
    // A negative width describes no bitmap at all.
    if (header.bmiHeader.biWidth < 0)
        return TooManyBytes;
    return imageBytes(
        paddedRowBytes(header.bmiHeader.biBitCount, static_cast<std::uint64_t>(widthOf(header))),
        static_cast<std::uint64_t>(heightOf(header)));
}

bool holdsWholePicture(const FrameHeader& header, std::size_t bitsBytes) {
    const std::uint64_t pictureBytes = pictureBytesOf(header);
    // A side of 0 makes a picture of 0 bytes, which would fit any buffer, so the sides are tested
    // as well.
    return pixelFormatOf(header) && widthOf(header) > 0 && heightOf(header) > 0 &&
           pictureBytes <= MaxFrameBytes && bitsBytes >= pictureBytes;
}

int widthOf(const FrameHeader& header) {
    // Widened first, since the magnitude of -2147483648 does not fit an int; cast back it is
    // negative again, and holdsWholePicture refuses it.
    return static_cast<int>(std::abs(std::int64_t(header.bmiHeader.biWidth)));
}

int heightOf(const FrameHeader& header) {
    return static_cast<int>(std::abs(std::int64_t(header.bmiHeader.biHeight)));
}

bool isBottomUp(const FrameHeader& header) {
    return header.bmiHeader.biHeight > 0;
}

Palette paletteOf(const FrameHeader& header) {
    Palette palette{};
    for (std::size_t entry = 0; entry < palette.size(); ++entry) {
        const RGBQUAD& colour = header.bmiColors[entry];
        // Red 0x12, green 0x34 and blue 0x56 give 0xFF123456; rgbReserved is ignored.
        palette[entry] = 0xFF000000u | std::uint32_t(colour.rgbRed) << 16 |
                         std::uint32_t(colour.rgbGreen) << 8 | colour.rgbBlue;
    }
    return palette;
}

} // namespace reelmake
