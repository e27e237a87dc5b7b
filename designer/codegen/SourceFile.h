#pragma once

#include "codegen/SourceOutput.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vude {

// A column of a generated row, as C's "%-Ns" lays it out: padded with blanks to `width`
// bytes, a longer text written whole.
struct LeftJustified {
    std::string_view text;
    std::size_t width;
};

// A column as "%Nd" lays it out: the number right-aligned in `width` bytes.
struct RightJustified {
    long long number;
    std::size_t width;
};

inline LeftJustified leftJustified(std::string_view text, std::size_t width) {
    return {text, width};
}

inline RightJustified rightJustified(long long number, std::size_t width) {
    return {number, width};
}

// One generated header while a stage writes it. The stages write C's "\n" line ends;
// the file gets CR LF, so that a header is the same byte for byte whichever machine
// generated it. The text goes to the output through a buffer of fixed size as it is
// written, so a header of any size takes no more memory than that; it is complete when
// the file is closed, at the latest when it goes out of scope.
class SourceFile {
public:
    SourceFile(SourceOutput& output, std::string path);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // Opens the file for writing, empty; false when it cannot be opened.
    bool open();
    // Hands the rest of the text to the output and ends the file; false when the text
    // was not stored whole. Closing a file that is not open does nothing and succeeds.
    bool close();

    // The screen tables write a few short pieces for each of millions of rows, so the
    // pieces are laid into the buffer here, inline.
    SourceFile& operator<<(std::string_view text) {
        append(text);
        return *this;
    }
    SourceFile& operator<<(const char* text) { return *this << std::string_view(text); }
    SourceFile& operator<<(const std::string& text) { return *this << std::string_view(text); }
    SourceFile& operator<<(long long number) {
        char digits[24];
        return *this << digitsOf(number, digits);
    }
    SourceFile& operator<<(int number) { return *this << static_cast<long long>(number); }
    SourceFile& operator<<(LeftJustified column) {
        append(column.text);
        if (column.text.size() < column.width)
            appendBlanks(column.width - column.text.size());
        return *this;
    }
    SourceFile& operator<<(RightJustified column) {
        char digits[24];
        const std::string_view number = digitsOf(column.number, digits);
        if (number.size() < column.width)
            appendBlanks(column.width - number.size());
        return *this << number;
    }

    const std::string& path() const { return filePath; }

private:
    // Most pieces fit in the buffer as it is; only the rest take the way through flush.
    void append(std::string_view bytes) {
        if (bytes.size() <= buffer.size() - used) {
            std::memcpy(buffer.data() + used, bytes.data(), bytes.size());
            used += bytes.size();
        } else {
            appendFlushing(bytes);
        }
    }
    void appendBlanks(std::size_t count) {
        if (count <= buffer.size() - used) {
            std::memset(buffer.data() + used, ' ', count);
            used += count;
        } else {
            appendBlanksFlushing(count);
        }
    }
    void appendFlushing(std::string_view bytes);
    void appendBlanksFlushing(std::size_t count);
    template <typename Lay> void layFlushing(std::size_t count, Lay lay);
    void flush();

    // The decimal digits of `number`, written into `digits`.
    static std::string_view digitsOf(long long number, char (&digits)[24]) {
        const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
        return {digits, static_cast<std::size_t>(end - digits)};
    }

    static constexpr std::size_t BufferSize = 64 * 1024;

    SourceOutput& output;
    std::string filePath;
    std::unique_ptr<SourceOutput::File> file;
    std::vector<char> buffer; // the text as written, with "\n" line ends
    std::size_t used = 0;
    std::vector<char> withLineEnds; // a buffer's text as the file has it
};

} // namespace vude
