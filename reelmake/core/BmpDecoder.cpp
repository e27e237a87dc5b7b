// Windows bitmap frames: header, colour table and bits exactly as stored.
#include "core/FrameDecoding.h"
#include "core/FrameFormat.h"

#include <algorithm>
#include <array>
#include <limits>

namespace reelmake {

namespace {

constexpr std::size_t FileHeaderBytes = 14;
constexpr std::size_t PixelOffsetAt = 10;
constexpr std::uint32_t CoreHeaderBytes = 12;
constexpr std::size_t ColourTableEntries = 256;
constexpr std::uint32_t UncompressedRgb = 0; // BI_RGB

// The number of colour table entries stored: the low 16 bits of biClrUsed, or when those
// are 0 and the bitmap is not 24-bit, 1 << bit count in 16-bit arithmetic with the shift
// taken modulo 32 (so 16 bits give 0 entries and 32 bits give 1, as stored files expect).
std::uint32_t storedColourCount(const BITMAPINFOHEADER& info) {
    const std::uint16_t used = static_cast<std::uint16_t>(info.biClrUsed);
    if (used != 0 || info.biBitCount == 24)
        return used;
    return static_cast<std::uint16_t>(1u << (info.biBitCount % 32));
}

// The size of the bits when the header leaves it 0. Negative sides describe no image
// that can be read, so they count as too large, like sizes that would overflow.
std::uint64_t computedImageBytes(const BITMAPINFOHEADER& info) {
    if (info.biWidth < 0 || info.biHeight < 0)
        return TooManyBytes;
    return imageBytes(paddedRowBytes(info.biBitCount, static_cast<std::uint64_t>(info.biWidth)),
                      static_cast<std::uint64_t>(info.biHeight));
}

// A side of 0 leaves no picture, and -2147483648 has no positive counterpart, so neither
// describes a frame the movie layers could store. Other negative heights are top-down
// bitmaps.
bool hasPixels(const BITMAPINFOHEADER& info) {
    constexpr std::int32_t NoCounterpart = std::numeric_limits<std::int32_t>::min();
    return info.biWidth != 0 && info.biHeight != 0 && info.biWidth != NoCounterpart &&
           info.biHeight != NoCounterpart;
}

std::uint32_t littleEndian32(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

} // namespace

ErrorCode decodeBmp(std::istream& file, FrameHeader& header, FrameBits& bits,
                    std::string& /*remarks*/) {
    std::array<std::uint8_t, FileHeaderBytes> fileHeader;
    if (!readInto(file, fileHeader.data(), fileHeader.size()) || fileHeader[0] != 'B' ||
        fileHeader[1] != 'M')
        return ErrorNotBitmap;
    BITMAPINFOHEADER& info = header.bmiHeader;
    if (!readInto(file, &info, sizeof info) || info.biSize == CoreHeaderBytes || !hasPixels(info))
        return ErrorNotBitmap;

    const std::uint32_t colours = storedColourCount(info);
    if (info.biClrUsed == 0)
        info.biClrUsed = colours;
    // Uncompressed bits are as many as the picture needs, whatever biSizeImage says:
    // editors that leave the row padding out of it still write the padded rows, and a
    // size larger than the picture would only bring bytes that belong to no pixel.
    // Compressed bits can only be taken at their word.
    std::uint64_t bitsBytes = info.biSizeImage;
    if (info.biCompression == UncompressedRgb)
        bitsBytes = pictureBytesOf(header);
    else if (bitsBytes == 0)
        bitsBytes = computedImageBytes(info);
    info.biSizeImage =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(bitsBytes, MaxFrameBytes));

    // More colours than the table holds would run past it: no bitmap stores that many.
    if (colours > ColourTableEntries ||
        !readInto(file, header.bmiColors.data(), colours * sizeof(RGBQUAD)))
        return ErrorNotBitmap;
    const std::uint32_t pixelOffset = littleEndian32(&fileHeader[PixelOffsetAt]);
    if (pixelOffset != 0 && !file.seekg(pixelOffset))
        return ErrorNotBitmap;
    if (bitsBytes > MaxFrameBytes)
        return ErrorBitmapMemory;
    if (!readBits(file, static_cast<std::size_t>(bitsBytes), bits))
        return ErrorNotBitmap;
    return ErrorNone;
}

} // namespace reelmake
