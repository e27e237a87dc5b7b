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
    // A run reads every frame into the same bits: the bytes they already hold are read
    // over as they are, since clearing them first would cost a pass over every frame.
    std::size_t done = 0;
    while (done < count) {
        const std::size_t piece = std::min(count - done, std::max(FirstPiece, done));
        if (bits.size() < done + piece)
            bits.resize(done + piece);
        if (!readInto(file, bits.data() + done, piece))
            return false;
        done += piece;
    }
    bits.resize(count);
    return true;
}

} // namespace reelmake
