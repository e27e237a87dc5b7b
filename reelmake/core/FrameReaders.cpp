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
std::optional<FrameBits> decodeFrame(FrameDecoder decode, std::istream& file, FrameHeader& header) {
    header = FrameHeader{};
    FrameBits bits;
    ErrorCode error = ErrorNone;
    try {
        error = decode(file, header, bits);
    } catch (const std::bad_alloc&) {
        error = ErrorBitmapMemory;
    }
    if (error != ErrorNone) {
        ShowError(error);
        return std::nullopt;
    }
    return bits;
}

std::optional<FrameBits> decodeFile(FrameDecoder decode, ErrorCode cannotOpen,
                                    const std::string& path, FrameHeader& header) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ShowError(cannotOpen);
        return std::nullopt;
    }
    return decodeFrame(decode, file, header);
}

} // namespace

std::optional<FrameBits> ReadFrame(const std::string& path, FrameHeader& header) {
    return movieSettings().useTga ? ReadTgaFrame(path, header) : ReadBmpFrame(path, header);
}

std::optional<FrameBits> ReadBmpFrame(const std::string& path, FrameHeader& header) {
    return decodeFile(decodeBmp, ErrorOpenBitmap, path, header);
}

std::optional<FrameBits> ReadTgaFrame(const std::string& path, FrameHeader& header) {
    return decodeFile(decodeTga, ErrorOpenTarga, path, header);
}

std::optional<FrameBits> readBmpFrame(std::istream& file, FrameHeader& header) {
    return decodeFrame(decodeBmp, file, header);
}

std::optional<FrameBits> readTgaFrame(std::istream& file, FrameHeader& header) {
    return decodeFrame(decodeTga, file, header);
}

} // namespace reelmake
