// Targa frames, converted to 24-bit bottom-up bitmaps whose rows are padded to four bytes.
#include "core/FrameDecoding.h"

#include <array>
#include <string>

namespace reelmake {

namespace {

constexpr std::size_t TargaHeaderBytes = 18;
constexpr std::int32_t PixelsPerMetre = 2880;
constexpr std::uint8_t DescriptorRightToLeft = 0x10;
constexpr std::uint8_t DescriptorTopDown = 0x20;
constexpr std::uint8_t PacketIsRun = 0x80;
constexpr std::uint8_t PacketCountBits = 0x7F;

enum TargaImageType : std::uint8_t {
    ColourMapped = 1,
    TrueColour = 2,
    RunLengthColourMapped = 9,
    RunLengthTrueColour = 10,
};

struct TargaHeader {
    std::uint8_t idLength;
    std::uint8_t colourMapType;
    std::uint8_t imageType;
    std::uint16_t mapFirstIndex;
    std::uint16_t mapLength;
    std::uint8_t mapEntryBits;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t pixelBits;
    std::uint8_t descriptor;
};

using Palette = std::array<RGBQUAD, 256>;

TargaHeader parseHeader(const std::array<std::uint8_t, TargaHeaderBytes>& bytes) {
    const auto at16 = [&bytes](std::size_t offset) {
        return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
    };
    return {bytes[0], bytes[1], bytes[2], at16(3),   at16(5),
            bytes[7], at16(12), at16(14), bytes[16], bytes[17]};
}

bool isColourMapped(std::uint8_t imageType) {
    return imageType == ColourMapped || imageType == RunLengthColourMapped;
}

bool isSupported(std::uint8_t imageType) {
    return isColourMapped(imageType) || imageType == TrueColour || imageType == RunLengthTrueColour;
}

bool isRunLength(std::uint8_t imageType) {
    return imageType == RunLengthColourMapped || imageType == RunLengthTrueColour;
}

// Entry k of the colour map becomes palette index first + k. Maps that would reach past
// the 256 entries a bitmap's table holds, or store entries other than 24 or 32 bits, are
// refused.
ErrorCode readPalette(std::istream& file, const TargaHeader& tga, Palette& palette) {
    if (tga.mapEntryBits != 24 && tga.mapEntryBits != 32)
        return ErrorTargaPalette;
    if (tga.mapFirstIndex + tga.mapLength > palette.size())
        return ErrorTargaPalette;
    const std::size_t entryBytes = tga.mapEntryBits / 8;
    std::array<std::uint8_t, 4> entry;
    for (std::size_t k = 0; k < tga.mapLength; ++k) {
        if (!readInto(file, entry.data(), entryBytes))
            return ErrorOpenTarga;
        palette[tga.mapFirstIndex + k] = {entry[0], entry[1], entry[2], 0};
    }
    return ErrorNone;
}

// Run-length packets until `count` bytes are produced. A packet that goes on past the
// image is cut at its end: the image is whole, and nothing is written past it.
bool readRunLengthPixels(std::istream& file, std::size_t pixelBytes, std::size_t count,
                         FrameBits& pixels) {
    std::array<std::uint8_t, 32> runPixel;
    pixels.clear();
    while (pixels.size() < count) {
        const std::istream::int_type packet = file.get();
        if (packet == std::istream::traits_type::eof())
            return false;
        const std::size_t packetBytes = ((packet & PacketCountBits) + 1) * pixelBytes;
        const std::size_t kept = std::min(packetBytes, count - pixels.size());
        if (packet & PacketIsRun) {
            if (!readInto(file, runPixel.data(), pixelBytes))
                return false;
            for (std::size_t i = 0; i < kept; ++i)
                pixels.push_back(runPixel[i % pixelBytes]);
        } else {
            const std::size_t done = pixels.size();
            pixels.resize(done + kept);
            if (!readInto(file, pixels.data() + done, kept))
                return false;
        }
    }
    return true;
}

// 15- and 16-bit pixels hold five bits per colour, blue lowest, little-endian; the top
// bit is ignored. Five bits widen to eight so that 31 becomes 255.
RGBQUAD fromFiveBitColours(const std::uint8_t* pixel) {
    const unsigned value = pixel[0] | pixel[1] << 8;
    const auto widen = [](unsigned fiveBits) {
        return static_cast<std::uint8_t>(fiveBits << 3 | fiveBits >> 2);
    };
    return {widen(value & 0x1F), widen(value >> 5 & 0x1F), widen(value >> 10 & 0x1F), 0};
}

RGBQUAD colourOf(const std::uint8_t* pixel, std::size_t pixelBytes, bool colourMapped,
                 const Palette& palette) {
    if (colourMapped)
        return palette[pixel[0]];
    if (pixelBytes == 2)
        return fromFiveBitColours(pixel);
    return {pixel[0], pixel[1], pixel[2], 0};
}

// Bottom-up rows of blue, green, red, the stored rows and columns taken in the order the
// descriptor gives, so that every frame comes out upright and unmirrored. `bits` keeps its
// memory when it already holds a frame of the same size.
void toBottomUpBitmap(const FrameBits& stored, const TargaHeader& tga, std::size_t pixelBytes,
                      std::size_t rowBytes, const Palette& palette, FrameBits& bits) {
    bits.assign(rowBytes * tga.height, 0);
    const bool colourMapped = isColourMapped(tga.imageType);
    for (std::size_t row = 0; row < tga.height; ++row) {
        const std::size_t storedRow =
            tga.descriptor & DescriptorTopDown ? tga.height - 1 - row : row;
        for (std::size_t column = 0; column < tga.width; ++column) {
            const std::size_t storedColumn =
                tga.descriptor & DescriptorRightToLeft ? tga.width - 1 - column : column;
            const std::uint8_t* pixel =
                &stored[(storedRow * tga.width + storedColumn) * pixelBytes];
            const RGBQUAD colour = colourOf(pixel, pixelBytes, colourMapped, palette);
            std::uint8_t* out = &bits[row * rowBytes + column * 3];
            out[0] = colour.rgbBlue;
            out[1] = colour.rgbGreen;
            out[2] = colour.rgbRed;
        }
    }
}

void fillHeader(BITMAPINFOHEADER& info, const TargaHeader& tga, std::uint32_t bitsBytes) {
    info.biSize = sizeof(BITMAPINFOHEADER);
    info.biWidth = tga.width;
    info.biHeight = tga.height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = 0;
    info.biSizeImage = bitsBytes;
    info.biXPelsPerMeter = PixelsPerMetre;
    info.biYPelsPerMeter = PixelsPerMetre;
    info.biClrUsed = 0;
    info.biClrImportant = 0;
}

} // namespace

ErrorCode decodeTga(std::istream& file, FrameHeader& header, FrameBits& bits,
                    std::string& remarks) {
    std::array<std::uint8_t, TargaHeaderBytes> headerBytes;
    if (!readInto(file, headerBytes.data(), headerBytes.size()))
        return ErrorOpenTarga;
    const TargaHeader tga = parseHeader(headerBytes);

    if (tga.idLength != 0) {
        std::string id(tga.idLength, '\0');
        if (!readInto(file, id.data(), id.size()))
            return ErrorOpenTarga;
        // Shown as a C string: an ID ends at its first NUL byte.
        remarks += "targa id - " + std::string(id.c_str()) + "\n";
    }

    Palette palette{};
    if (tga.colourMapType != 0) {
        if (const ErrorCode error = readPalette(file, tga, palette); error != ErrorNone)
            return error;
    }

    if (!isSupported(tga.imageType))
        return ErrorTargaType;
    // Pixels take whole bytes: 15-bit pixels are stored in two. A palette index needs a
    // byte, a true colour pixel at least the 15 bits of blue, green and red.
    const std::size_t pixelBytes = (tga.pixelBits + 7) / 8;
    if (pixelBytes < (isColourMapped(tga.imageType) ? 1u : 2u))
        return ErrorTargaType;
    // Like a file of type 0, an image without a pixel holds no picture for a movie.
    if (tga.width == 0 || tga.height == 0)
        return ErrorTargaType;

    const std::uint64_t storedBytes = imageBytes(std::uint64_t{tga.width} * pixelBytes, tga.height);
    const std::uint64_t rowBytes = paddedRowBytes(24, tga.width);
    const std::uint64_t bitsBytes = imageBytes(rowBytes, tga.height);
    if (storedBytes > MaxFrameBytes || bitsBytes > MaxFrameBytes)
        return ErrorBitmapMemory;

    FrameBits stored;
    const bool whole =
        isRunLength(tga.imageType)
            ? readRunLengthPixels(file, pixelBytes, static_cast<std::size_t>(storedBytes), stored)
            : readBits(file, static_cast<std::size_t>(storedBytes), stored);
    if (!whole)
        return ErrorOpenTarga;

    fillHeader(header.bmiHeader, tga, static_cast<std::uint32_t>(bitsBytes));
    toBottomUpBitmap(stored, tga, pixelBytes, static_cast<std::size_t>(rowBytes), palette, bits);
    return ErrorNone;
}

} // namespace reelmake
