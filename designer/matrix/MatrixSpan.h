#pragma once

#include <algorithm>
#include <cstdint>

namespace vude {

// A run of matrix columns or rows, both ends included; empty when first > last.
struct MatrixSpan {
    std::int64_t first;
    std::int64_t last;
};

// The columns (or rows) from origin + first to origin + last that lie inside a matrix
// `size` pixels wide (or high). Loops over an area stay within the matrix this way, however
// large the area a hand-edited library gives.
inline MatrixSpan clipped(std::int64_t origin, std::int64_t first, std::int64_t last,
                          std::uint32_t size) {
    return {std::max<std::int64_t>(origin + first, 0),
            std::min<std::int64_t>(origin + last, std::int64_t(size) - 1)};
}

} // namespace vude
