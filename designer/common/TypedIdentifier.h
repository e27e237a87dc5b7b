#pragma once

#include <cstddef>
#include <string_view>

namespace vude {

// The most characters an identifier typed by the user may have. Identifiers read from a
// file may be longer; a typed one stays far within the line that a library file can hold
// with the record's author after it.
constexpr std::size_t LongestTypedIdentifier = 255;

// True when `id` is short enough; otherwise says so in a message and returns false.
bool acceptTypedIdentifierLength(std::string_view id);

} // namespace vude
