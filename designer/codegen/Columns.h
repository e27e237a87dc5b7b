#pragma once

#include <string>
#include <string_view>

namespace vude {

// The columns of the generated rows, as C's "%-Ns" and "%Nd" lay them out: padded with
// blanks to `width` bytes, a longer value written whole.

inline std::string leftJustified(std::string_view text, std::size_t width) {
    std::string column(text);
    if (column.size() < width)
        column.append(width - column.size(), ' ');
    return column;
}

inline std::string rightJustified(long long number, std::size_t width) {
    std::string column = std::to_string(number);
    if (column.size() < width)
        column.insert(0, width - column.size(), ' ');
    return column;
}

} // namespace vude
