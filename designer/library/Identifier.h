#pragma once

#include <string>
#include <string_view>

namespace vude {

// A customisation's identifier is its default definition's identifier, a colon and the
// customisation name (BASE:CUSTOM). These split an identifier at its first colon.

inline std::string_view baseOf(std::string_view id) {
    return id.substr(0, id.find(':'));
}

// The customisation name, or empty for a default definition.
inline std::string_view customNameOf(std::string_view id) {
    const auto colon = id.find(':');
    return colon == std::string_view::npos ? std::string_view() : id.substr(colon + 1);
}

inline bool isCustomisation(std::string_view id) {
    return id.find(':') != std::string_view::npos;
}

// The identifier of the customisation `customName` of the record `id` (customised or not).
inline std::string customisedId(std::string_view id, std::string_view customName) {
    std::string result(baseOf(id));
    result += ':';
    result += customName;
    return result;
}

} // namespace vude
