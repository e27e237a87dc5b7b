/*
 * Reads a library from a file or from text in memory, as lines, numbers or counted bytes, through
 * one shared buffer and position. When the buffer is used up, fill replaces it with the file's
 * next block; text in memory is a single block that is never replaced. The first failure is kept
 * and stops further reading of the file, so it looks like the end of input until the failure is
 * checked.
 */
#include "common/LibraryStream.h"

#include "common/FileCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vude {

namespace {

constexpr std::size_t LinePieceLength = LongestLibraryLine;
constexpr std::size_t BlockSize = 1 << 16;

bool isWhiteSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string FileReadFailure::message() const {
    return "Error: Could not read " + path + ": " + reason + ".";
}

LibraryStream::LibraryStream(const std::string& path) : path(path) {
    // Not blocking, so that a named pipe in a library's place cannot hold the load up.
    file.descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.descriptor < 0) {
        // An absent file sets only this flag; other errors of open are recorded as failures.
        missing = errno == ENOENT || errno == ENOTDIR;
        if (!missing)
            fail(std::strerror(errno));
        return;
    }
    struct stat status {};
    if (::fstat(file.descriptor, &status) != 0)
        fail(std::strerror(errno));
    else if (S_ISDIR(status.st_mode))
        fail(std::strerror(EISDIR));
    else if (!S_ISREG(status.st_mode))
        fail("Not a regular file");
    if (failed) {
        file = OpenFile();
        return;
    }
    sizeWhenOpened = static_cast<std::size_t>(status.st_size);
    openedAs = FileFingerprint::of(status);
}

LibraryStream LibraryStream::fromText(std::string text) {
    LibraryStream stream;
    stream.fromMemory = true;
    stream.buffer = std::move(text);
    return stream;
}

LibraryStream::OpenFile::~OpenFile() {
    if (descriptor >= 0)
        ::close(descriptor);
}

std::size_t LibraryStream::size() const {
    return file.descriptor >= 0 ? sizeWhenOpened : buffer.size();
}

void LibraryStream::fail(const std::string& reason) {
    if (!failed)
        failed = FileReadFailure{path, reason};
}

bool LibraryStream::fill() {
    if (position < buffer.size())
        return true;
    if (file.descriptor < 0 || failed)
        return false;
    // This overwrites the block, so views into it end here; readLineView copies a partial line
    // first.
    buffer.resize(BlockSize);
    ssize_t got;
    do
        got = fileCalls().read(file.descriptor, buffer.data(), BlockSize);
    while (got < 0 && errno == EINTR);
    // A file that grew is read on to its new end; ending short of the size it had when opened is a
    // failure.
    if (got < 0)
        fail(std::strerror(errno));
    else if (got == 0 && bytesRead < sizeWhenOpened)
        fail("The file became shorter while it was read");
    buffer.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    bytesRead += buffer.size();
    position = 0;
    return !buffer.empty();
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

// Answers the next line without its line end, skipping blank ones, so an empty view means the end
// or a failure. A longer line comes in pieces of at most LinePieceLength bytes. The view holds
// only until the next read.
std::string_view LibraryStream::readLineView() {
    for (;;) {
        if (!fill())
            return {};
        // A line that lies within the block is handed out where it stands; one that runs
        // on into the next block is gathered in `carried`.
        bool lineFeed = false;
        std::string_view line = takeFromBlock(LinePieceLength, lineFeed);
        // A short piece without a line feed means that the block ran out, perhaps not the line.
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
        // A line of exactly LinePieceLength bytes leaves its line feed as the next piece, which is
        // stripped to nothing and skipped here.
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
    // position has not moved yet, so the slow path starts again at the same white space and sign.
    // An empty buffer lands here too.
    if (at == blockEnd)
        return readNumberAcrossBlocks();
    position = static_cast<std::size_t>(at - buffer.data());
    return valueOf({number, static_cast<std::size_t>(at - number)});
}

LibraryStream::Number LibraryStream::readNumberAcrossBlocks() {
    // The value is taken digit by digit: a hand-edited file may hold a number of any length.
    skipWhiteSpace();
    const bool negative = peek() == '-';
    if (peek() == '-' || peek() == '+')
        get();
    Magnitude magnitude;
    while (isDigit(peek()))
        magnitude.add(get());
    return magnitude.valueWith(negative);
}

LibraryStream::Number LibraryStream::valueOf(std::string_view number) {
    const bool negative = number.starts_with('-');
    if (number.starts_with('-') || number.starts_with('+'))
        number.remove_prefix(1);
    Magnitude magnitude;
    for (const char digit : number)
        magnitude.add(digit);
    return magnitude.valueWith(negative);
}

void LibraryStream::Magnitude::add(int digit) {
    // Capped at each digit, the value stays at Limit however many digits follow.
    value = std::min(Limit, value * 10 + (digit - '0'));
    hasDigit = true;
}

LibraryStream::Number LibraryStream::Magnitude::valueWith(bool negative) const {
    // A lone sign, or no digit at all, gives 0 with false.
    if (!hasDigit)
        return {0, false};
    // Negative numbers reach -Limit but positive ones Limit - 1, the uneven ends of a two's
    // complement range.
    return {static_cast<std::int32_t>(negative ? -value : std::min(value, Limit - 1)), true};
}

std::string LibraryStream::readBytes(std::size_t count) {
    // Grows only with the bytes that arrive, so a count far beyond the input reserves no memory
    // for it.
    std::string bytes;
    for (int c; bytes.size() < count && (c = get()) != EOF;)
        bytes += static_cast<char>(c);
    return bytes;
}

void LibraryStream::rewind() {
    if (file.descriptor >= 0 && !failed) {
        if (::lseek(file.descriptor, 0, SEEK_SET) != 0)
            fail(std::strerror(errno));
        // Dropping the block makes fill read again from the start, and zeroing bytesRead restarts
        // its check for a shortened file. Text in memory keeps its buffer and only moves position.
        buffer.clear();
        bytesRead = 0;
    }
    position = 0;
}

} // namespace vude
