#pragma once

// Media files made in memory for the tests of whole runs: frames of a known picture and a
// short soundtrack.

#include "FrameFiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace reelmake::test {

// A picture of blue, green, red, alpha pixels from the top row down, and how it is stored.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra;
};

// Every pixel different, so that a flipped, mirrored or shifted frame shows; frame
// `number` shifts the colours, so that frames differ from each other.
inline Picture testPicture(int width, int height, int number, bool withAlpha) {
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (const int channel : {x * 7 + number, y * 11 + number * 3, x * y + number * 5,
                                      withAlpha ? x * 13 + y : 255})
                picture.bgra.push_back(static_cast<std::uint8_t>(channel));
    return picture;
}

// A bottom-up Windows bitmap of the picture with `bitCount` 8 (the palette of
// palettePicture), 24 or 32 bits.
inline std::string bmpOf(const Picture& picture, int bitCount) {
    BmpHeader header;
    header.width = picture.width;
    header.height = picture.height;
    header.bitCount = static_cast<std::uint16_t>(bitCount);
    const int paletteEntries = bitCount == 8 ? 256 : 0;
    header.pixelOffset = 54 + paletteEntries * 4;
    std::string bytes = bmpHeaders(header);
    for (int index = 0; index < paletteEntries; ++index)
        put32(bytes, std::uint32_t(index * 3) << 16 | std::uint32_t(255 - index * 8) << 8 |
                         std::uint32_t(index * 16));
    const int rowBytes = (bitCount * picture.width + 31) / 32 * 4;
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* pixel =
                &picture.bgra[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            if (bitCount == 8)
                row += static_cast<char>(pixel[0] / 16);
            else
                row.append(reinterpret_cast<const char*>(pixel), bitCount / 8);
        }
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        bytes += row;
    }
    return bytes;
}

// A mono WAV file of `samples` two-byte samples at 8000 per second, stored as PCM of 16
// bits unless told otherwise.
inline std::string wavOf(int samples, std::uint16_t formatTag = 1,
                         std::uint16_t bitsPerSample = 16) {
    std::string bytes = "RIFF";
    put32(bytes, static_cast<std::uint32_t>(36 + samples * 2));
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, formatTag);
    put16(bytes, 1);    // channels
    put32(bytes, 8000); // samples per second
    put32(bytes, 16000);
    put16(bytes, 2); // block align
    put16(bytes, bitsPerSample);
    bytes += "data";
    put32(bytes, static_cast<std::uint32_t>(samples * 2));
    for (int sample = 0; sample < samples; ++sample)
        put16(bytes, static_cast<std::uint32_t>(sample * 37 & 0xFFFF));
    return bytes;
}

} // namespace reelmake::test
