#pragma once

#include "common/LibraryStream.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

namespace vude {

// The conventions shared by every library file: each line a program writes ends with
// " ;" and the record's author, which readers take as a comment; "NIL" stands for an
// empty identifier; lines end with CR LF.

// The line before its first semicolon, without trailing spaces; the whole line when the
// semicolon is missing or stands first.
std::string cutComment(std::string_view line);

// An identifier line: the text before the first semicolon (trailing spaces removed) is the
// identifier and the text after it the author; without a semicolon past the first
// character the whole line is the identifier and `author` is left as it is.
std::string splitIdLine(std::string_view line, std::string& author);

// Gives a record that has no author yet the login name of the user who saves it.
void stampAuthor(std::string& author);

inline std::string nilToEmpty(std::string text) {
    return text == "NIL" ? std::string() : text;
}
inline std::string_view emptyToNil(std::string_view text) {
    return text.empty() ? std::string_view("NIL") : text;
}

// "Error: RECORD would be saved with a line ...": the refusal of a save that would write
// a line the reader splits. `record` names it, as "Object BTN_OK".
std::string lineTooLongError(std::string_view record);

// Appends lines ending with CR LF to the text of a library file.
class LibraryTextWriter {
public:
    explicit LibraryTextWriter(std::string& text) : text(text) {}

    void blankLine() { text += "\r\n"; }
    // The pieces of one line, then its end.
    template <typename... Pieces> void line(const Pieces&... pieces) {
        const std::size_t start = text.size();
        (append(pieces), ...);
        longestLine = std::max(longestLine, text.size() - start);
        text += "\r\n";
    }
    // A line holding `content`, then " ;" and the author.
    void commented(std::string_view content, std::string_view author) {
        line(content, " ;", author);
    }

    // Whether every line written so far reads back as one line. A longer line would come
    // back as two, and the rest of its record would be read out of step.
    bool readsBack() const { return longestLine <= LongestLibraryLine; }

private:
    void append(std::string_view piece) { text += piece; }
    void append(const char* piece) { text += piece; }
    void append(const std::string& piece) { text += piece; }
    void append(char piece) { text += piece; }
    void append(int number) {
        char digits[12];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
        text.append(digits, static_cast<std::size_t>(end - digits));
    }

    std::string& text;
    std::size_t longestLine = 0;
};

} // namespace vude
