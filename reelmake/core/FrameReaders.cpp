#include "core/FrameReaders.h"

#include "core/ErrorMessages.h"
#include "core/FrameDecoding.h"
#include "core/MovieSettings.h"

#include <fstream>
#include <new>

namespace reelmake {

namespace {

// Runs a decoder on a fresh header and shows the one error that refuses the frame. Memory
// that cannot be had is the same refusal as a size past MaxFrameBytes.
bool decodeFrame(FrameDecoder decode, std::istream& file, FrameHeader& header, FrameBits& bits) {
    header = FrameHeader{};
    ErrorCode error = ErrorNone;
    try {
        error = decode(file, header, bits);
    } catch (const std::bad_alloc&) {
        error = ErrorBitmapMemory;
    }
    if (error != ErrorNone) {
        ShowError(error);
        return false;
    }
    return true;
}

bool decodeFile(FrameDecoder decode, ErrorCode cannotOpen, const std::string& path,
                FrameHeader& header, FrameBits& bits) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ShowError(cannotOpen);
        return false;
    }
    return decodeFrame(decode, file, header, bits);
}

// The bits a reader filled, for the readers that answer them rather than fill the caller's.
template <typename Read> std::optional<FrameBits> bitsReadBy(Read read) {
    FrameBits bits;
    if (!read(bits))
        return std::nullopt;
    return bits;
}

} // namespace

std::optional<FrameBits> ReadFrame(const std::string& path, FrameHeader& header) {
    return bitsReadBy([&](FrameBits& bits) { return ReadFrameInto(path, header, bits); });
}

bool ReadFrameInto(const std::string& path, FrameHeader& header, FrameBits& bits) {
    return movieSettings().useTga ? decodeFile(decodeTga, ErrorOpenTarga, path, header, bits)
                                  : decodeFile(decodeBmp, ErrorOpenBitmap, path, header, bits);
}

std::optional<FrameBits> ReadBmpFrame(const std::string& path, FrameHeader& header) {
    return bitsReadBy([&](FrameBits& bits) {
        return decodeFile(decodeBmp, ErrorOpenBitmap, path, header, bits);
    });
}

std::optional<FrameBits> ReadTgaFrame(const std::string& path, FrameHeader& header) {
    return bitsReadBy(
        [&](FrameBits& bits) { return decodeFile(decodeTga, ErrorOpenTarga, path, header, bits); });
}

std::optional<FrameBits> readBmpFrame(std::istream& file, FrameHeader& header) {
    return bitsReadBy([&](FrameBits& bits) { return decodeFrame(decodeBmp, file, header, bits); });
}

std::optional<FrameBits> readTgaFrame(std::istream& file, FrameHeader& header) {
    return bitsReadBy([&](FrameBits& bits) { return decodeFrame(decodeTga, file, header, bits); });
}

} // namespace reelmake
