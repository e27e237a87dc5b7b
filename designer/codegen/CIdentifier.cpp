#include "codegen/CIdentifier.h"

#include "common/MessageBox.h"

#include <cstdio>

namespace vude {

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The name as a message can show it: control characters, NUL included, and bytes past
// ASCII as \xHH.
std::string shown(std::string_view name) {
    std::string text;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        text += escaped;
    }
    return text;
}

} // namespace

bool isCIdentifier(std::string_view name) {
    if (name.empty() || !isLetter(name.front()))
        return false;
    for (const char c : name)
        if (!isLetter(c) && !isDigit(c))
            return false;
    return true;
}

bool refuseCIdentifier(std::string_view name, const std::string& record) {
    messageBox("Error: " + shown(record) + ": \"" + shown(name) + "\" is not a C identifier.",
               MessageError);
    return false;
}

} // namespace vude
