#include "common/LibraryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace vude {

namespace {

constexpr std::size_t LinePieceLength = 999;
constexpr std::size_t BlockSize = 1 << 16;

bool isWhiteSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

} // namespace

LibraryStream::LibraryStream(const std::string& path) : file(std::fopen(path.c_str(), "rb")) {}

LibraryStream LibraryStream::fromText(std::string text) {
    LibraryStream stream;
    stream.fromMemory = true;
    stream.buffer = std::move(text);
    return stream;
}

std::size_t LibraryStream::size() const {
    struct stat status {};
    if (!file)
        return buffer.size();
    return ::fstat(fileno(file.get()), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
}

bool LibraryStream::fill() {
    if (position < buffer.size())
        return true;
    if (!file)
        return false;
    buffer.resize(BlockSize);
    const std::size_t got = std::fread(buffer.data(), 1, BlockSize, file.get());
    buffer.resize(got);
    position = 0;
    return got > 0;
}

std::string_view LibraryStream::takeFromBlock(std::size_t limit, bool& lineFeed) {
    const char* start = buffer.data() + position;
    const std::size_t available = std::min(limit, buffer.size() - position);
    const void* end = std::memchr(start, '\n', available);
    lineFeed = end != nullptr;
    const std::size_t length = lineFeed ? static_cast<const char*>(end) - start + 1 : available;
    position += length;
    return {start, length};
}

std::string_view LibraryStream::readLineView() {
    for (;;) {
        if (!fill())
            return {};
        // A line that lies within the block is handed out where it stands; one that runs
        // on into the next block is gathered in `carried`.
        bool lineFeed = false;
        std::string_view line = takeFromBlock(LinePieceLength, lineFeed);
        if (!lineFeed && line.size() < LinePieceLength) {
            carried.assign(line);
            while (!lineFeed && carried.size() < LinePieceLength && fill())
                carried += takeFromBlock(LinePieceLength - carried.size(), lineFeed);
            line = carried;
        }
        while (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            return line;
    }
}

void LibraryStream::skipWhiteSpace() {
    while (isWhiteSpace(peek()))
        get();
}

LibraryStream::Number LibraryStream::readNumber() {
    // Nearly every number lies within the current block with something after it, and is
    // read from the block where it stands; one that meets the end of the block is read
    // byte by byte, which goes on into the next block.
    const char* const blockEnd = buffer.data() + buffer.size();
    const char* at = buffer.data() + position;
    while (at != blockEnd && isWhiteSpace(*at))
        ++at;
    const char* const number = at;
    if (at != blockEnd && (*at == '-' || *at == '+'))
        ++at;
    while (at != blockEnd && isDigit(*at))
        ++at;
    if (at == blockEnd)
        return readNumberAcrossBlocks();
    position = static_cast<std::size_t>(at - buffer.data());
    return valueOf({number, static_cast<std::size_t>(at - number)});
}

LibraryStream::Number LibraryStream::readNumberAcrossBlocks() {
    skipWhiteSpace();
    std::string number;
    if (peek() == '-' || peek() == '+')
        number += static_cast<char>(get());
    while (isDigit(peek()))
        number += static_cast<char>(get());
    return valueOf(number);
}

LibraryStream::Number LibraryStream::valueOf(std::string_view number) {
    const bool negative = number.starts_with('-');
    if (number.starts_with('-') || number.starts_with('+'))
        number.remove_prefix(1);
    if (number.empty())
        return {0, false};
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    for (const char digit : number)
        magnitude = std::min(limit, magnitude * 10 + (digit - '0'));
    const std::int64_t value = negative ? -magnitude : std::min(magnitude, limit - 1);
    return {static_cast<std::int32_t>(value), true};
}

std::string LibraryStream::readBytes(std::size_t count) {
    std::string bytes;
    for (int c; bytes.size() < count && (c = get()) != EOF;)
        bytes += static_cast<char>(c);
    return bytes;
}

void LibraryStream::rewind() {
    if (file) {
        std::rewind(file.get());
        buffer.clear();
    }
    position = 0;
}

} // namespace vude
