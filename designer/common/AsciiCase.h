#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace vude {

// Customisation and icon set names taken from file names, and the browser's group patterns,
// are upper case. Only the ASCII letters change: library text is kept as bytes, whatever
// their encoding.
inline char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return upperCase(c); });
    return text;
}

// The order of a sorted list shown to people: alphabetical, with ASCII letters alike
// whatever their case; texts that are equal so are ordered by their bytes.
inline bool listsBefore(std::string_view a, std::string_view b) {
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return upperCase(x) == upperCase(y); });
    if (differ.first != a.end() && differ.second != b.end())
        return static_cast<unsigned char>(upperCase(*differ.first)) <
               static_cast<unsigned char>(upperCase(*differ.second));
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

} // namespace vude
