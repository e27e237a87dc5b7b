/*
 * Takes library lines apart at their first semicolon into content and author, words the refusal of
 * an overlong line, and fills in missing authors.
 */
#include "library/LibraryText.h"

#include "common/SystemNames.h"

namespace vude {

namespace {

std::string withoutTrailingSpaces(std::string_view text) {
    // Only spaces are trimmed; a tab before the semicolon would stay.
    const auto last = text.find_last_not_of(' ');
    return std::string(last == std::string_view::npos ? std::string_view()
                                                      : text.substr(0, last + 1));
}

} // namespace

std::string lineTooLongError(std::string_view record) {
    return "Error: " + std::string(record) + " would be saved with a line longer than " +
           std::to_string(LongestLibraryLine) +
           " characters, which would not read back as it is. The libraries were not saved.";
}

std::string cutComment(std::string_view line) {
    const auto semicolon = line.find(';');
    if (semicolon == std::string_view::npos || semicolon == 0)
        return std::string(line);
    // "BTN_OK ;ann" gives "BTN_OK", while " ;ann", with its semicolon at position 1, gives an
    // empty string.
    return withoutTrailingSpaces(line.substr(0, semicolon));
}

std::string splitIdLine(std::string_view line, std::string& author) {
    const auto semicolon = line.find(';');
    if (semicolon == std::string_view::npos || semicolon == 0)
        return std::string(line);
    // Kept untrimmed; a line ending at its semicolon empties `author`.
    author = line.substr(semicolon + 1);
    return withoutTrailingSpaces(line.substr(0, semicolon));
}

void stampAuthor(std::string& author) {
    if (author.empty())
        author = loginName();
}

} // namespace vude
