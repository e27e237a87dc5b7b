#pragma once

#include <algorithm>
#include <string>

namespace vude {

// Customisation and icon set names taken from file names, and the browser's group patterns,
// are upper case. Only the ASCII
// letters change: library text is kept as bytes, whatever their encoding.
inline std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return text;
}

} // namespace vude
