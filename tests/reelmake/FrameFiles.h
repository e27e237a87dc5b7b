#pragma once

// Frame files built byte by byte in the tests, in the stored layouts of Windows bitmaps
// and Targa files, and a recorder of the errors the code under test shows.

#include "core/ErrorMessages.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace reelmake::test {

inline void put16(std::string& bytes, std::uint32_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}

inline void put32(std::string& bytes, std::uint32_t value) {
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

inline std::string bytesOf(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// The fields of a bitmap file's two headers that the tests vary.
struct BmpHeader {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t headerSize = 40;
    std::uint32_t pixelOffset = 0;
    std::uint32_t compression = 0;
};

// A 14-byte file header and a 40-byte info header; planes 1, 2835 pixels per metre and
// 7 colours important, so that the tests see those fields taken as stored.
inline std::string bmpHeaders(const BmpHeader& header) {
    std::string bytes = "BM";
    put32(bytes, 0); // file size, never read
    put32(bytes, 0); // reserved
    put32(bytes, header.pixelOffset);
    put32(bytes, header.headerSize);
    put32(bytes, static_cast<std::uint32_t>(header.width));
    put32(bytes, static_cast<std::uint32_t>(header.height));
    put16(bytes, 1);
    put16(bytes, header.bitCount);
    put32(bytes, header.compression);
    put32(bytes, header.sizeImage);
    put32(bytes, 2835);
    put32(bytes, 2835);
    put32(bytes, header.colorsUsed);
    put32(bytes, 7);
    return bytes;
}

// The fields of an 18-byte Targa header; the ID is written after it when not empty.
struct TgaHeader {
    std::string id = {};
    std::uint8_t colourMapType = 0;
    std::uint8_t imageType = 2;
    std::uint16_t mapFirstIndex = 0;
    std::uint16_t mapLength = 0;
    std::uint8_t mapEntryBits = 0;
    std::uint16_t width = 1;
    std::uint16_t height = 1;
    std::uint8_t pixelBits = 24;
    std::uint8_t descriptor = 0;
};

inline std::string tgaHeader(const TgaHeader& header) {
    std::string bytes;
    bytes += static_cast<char>(header.id.size());
    bytes += static_cast<char>(header.colourMapType);
    bytes += static_cast<char>(header.imageType);
    put16(bytes, header.mapFirstIndex);
    put16(bytes, header.mapLength);
    bytes += static_cast<char>(header.mapEntryBits);
    put16(bytes, 0x1234); // origin x, never read
    put16(bytes, 0x5678); // origin y, never read
    put16(bytes, header.width);
    put16(bytes, header.height);
    bytes += static_cast<char>(header.pixelBits);
    bytes += static_cast<char>(header.descriptor);
    return bytes + header.id;
}

inline std::vector<std::uint8_t> toVector(const std::string& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Records every error shown while it lives instead of printing it.
class ErrorRecorder {
public:
    ErrorRecorder()
        : previous(installErrorHandler([this](int code, const std::string& text) {
              codes.push_back(code);
              texts.push_back(text);
          })) {}
    ~ErrorRecorder() { installErrorHandler(previous); }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    std::vector<int> codes;
    std::vector<std::string> texts;

private:
    ErrorHandler previous;
};

} // namespace reelmake::test
