#pragma once

#include "common/FileFingerprint.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vude {

// The longest line, without its line end, that readLine gives back whole. The reader takes
// a line in pieces of this many bytes, line end included; the CR LF of a line this long
// falls into the next piece, which reads as a blank line and is skipped.
constexpr std::size_t LongestLibraryLine = 999;

// A file that was there but could not be read whole, and why.
struct FileReadFailure {
    std::string path;
    std::string reason;

    // "Error: Could not read PATH: REASON."
    std::string message() const;
};

// Reads a library file the way every library reader does: line by line with readLine,
// and numbers straight from the stream with readInt. The file is read in blocks, so a
// file of any size takes little memory.
//
// A file that is not there reads as an empty file. A file that is there but cannot be
// opened, is not a regular file, fails a read or ends before the size it had when it was
// opened also reads as ending there, and failure() then says why: the caller must not
// take what it read for the whole file.
class LibraryStream {
public:
    // Opens the file for reading; isOpen() tells whether that worked.
    explicit LibraryStream(const std::string& path);
    // Reads from memory, for tests and fuzzing.
    static LibraryStream fromText(std::string text);

    bool isOpen() const { return file.descriptor >= 0 || fromMemory; }
    // Nothing stands at the path (or a folder on the way to it is missing).
    bool isMissing() const { return missing; }
    // Why the file was not read whole so far; none while all is well.
    const std::optional<FileReadFailure>& failure() const { return failed; }
    // The size of the file in bytes.
    std::size_t size() const;
    // The file as it was when it was opened; none when it is not open.
    const std::optional<FileFingerprint>& fingerprint() const { return openedAs; }

    // The next line that is not blank, without its trailing line feeds and then its
    // trailing carriage returns; the empty string at the end of the file. A line longer
    // than LongestLibraryLine comes back in pieces of that length.
    std::string readLine() { return std::string(readLineView()); }
    // The same line as a view that stays valid until the next read: most lines are only
    // looked at, and a large library has millions of them.
    std::string_view readLineView();

    // A decimal number after any white space, line ends included, as the numbers of a
    // record are read. None when no number stands there; the stream then stays at the
    // character that is not a number (past a sign, when a sign stood alone). Numbers beyond
    // 32 bits are held at the nearest limit.
    std::optional<std::int32_t> readInt() {
        const Number number = readNumber();
        return number.found ? std::optional(number.value) : std::nullopt;
    }

    void skipWhiteSpace();

    // The next `count` bytes as they stand (fewer at the end of the file).
    std::string readBytes(std::size_t count);
    // Goes back to the first byte.
    void rewind();

private:
    LibraryStream() = default;
    // The next byte without taking it; EOF at the end.
    int peek() {
        return position < buffer.size() || fill() ? static_cast<unsigned char>(buffer[position])
                                                  : EOF;
    }
    int get() {
        const int c = peek();
        position += c != EOF;
        return c;
    }
    // Reads the next block when the current one is used up; false at the end.
    bool fill();
    // What readInt answers, in a form that a function can hand back in one register: a
    // large library has millions of numbers, and GCC hands back an optional number through
    // memory, in a way that stalls the processor at each of them.
    struct Number {
        std::int32_t value;
        bool found;
    };
    Number readNumber();
    // readNumber for a number that meets the end of the current block.
    Number readNumberAcrossBlocks();
    // The value of an optional sign and then digits; not found without a digit.
    static Number valueOf(std::string_view number);
    // The digits of a number as they are read, held at the nearest 32-bit limit.
    struct Magnitude {
        static constexpr std::int64_t Limit = std::int64_t(INT32_MAX) + 1;
        std::int64_t value = 0;
        bool hasDigit = false;

        void add(int digit);
        Number valueWith(bool negative) const;
    };
    // Takes the bytes of the current block up to and with the next line feed, at most
    // `limit` of them; `lineFeed` tells whether the line feed was among them.
    std::string_view takeFromBlock(std::size_t limit, bool& lineFeed);

    void fail(const std::string& reason);

    // Closes the file it holds when it goes, and hands it on when moved.
    struct OpenFile {
        int descriptor = -1;

        OpenFile() = default;
        OpenFile(OpenFile&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
        OpenFile& operator=(OpenFile&& other) noexcept {
            std::swap(descriptor, other.descriptor);
            return *this;
        }
        ~OpenFile();
    };

    std::string path;
    OpenFile file;
    bool fromMemory = false;
    bool missing = false;
    std::optional<FileReadFailure> failed;
    std::size_t sizeWhenOpened = 0;
    std::optional<FileFingerprint> openedAs;
    std::size_t bytesRead = 0; // from the file since it was opened or rewound
    std::string buffer;
    std::size_t position = 0;
    std::string carried; // a line that continues past the end of a block
};

} // namespace vude
