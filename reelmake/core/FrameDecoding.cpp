#include "core/FrameDecoding.h"

#include <algorithm>

namespace reelmake {

std::uint64_t paddedRowBytes(std::uint64_t bitCount, std::uint64_t width) {
    return (bitCount * width + 31) / 32 * 4;
}

std::uint64_t imageBytes(std::uint64_t rowBytes, std::uint64_t rows) {
    if (rows != 0 && rowBytes > MaxFrameBytes / rows)
        return TooManyBytes;
    return rowBytes * rows;
}

bool readInto(std::istream& file, void* target, std::size_t count) {
    return static_cast<bool>(
        file.read(static_cast<char*>(target), static_cast<std::streamsize>(count)));
}

bool readBits(std::istream& file, std::size_t count, FrameBits& bits) {
    constexpr std::size_t FirstPiece = std::size_t{1} << 16;
    bits.clear();
    while (bits.size() < count) {
        const std::size_t done = bits.size();
        const std::size_t piece = std::min(count - done, std::max(FirstPiece, done));
        bits.resize(done + piece);
        if (!readInto(file, bits.data() + done, piece))
            return false;
    }
    return true;
}

} // namespace reelmake
