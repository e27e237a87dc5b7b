#include "codegen/CIdentifier.h"

#include "common/MessageBox.h"

#include <algorithm>
#include <array>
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

// The keywords of C11 and of C++17, in byte order.
constexpr std::array<std::string_view, 95> Keywords = {
    "_Alignas",      "_Alignof",    "_Atomic",
    "_Bool",         "_Complex",    "_Generic",
    "_Imaginary",    "_Noreturn",   "_Static_assert",
    "_Thread_local", "alignas",     "alignof",
    "and",           "and_eq",      "asm",
    "auto",          "bitand",      "bitor",
    "bool",          "break",       "case",
    "catch",         "char",        "char16_t",
    "char32_t",      "class",       "compl",
    "const",         "const_cast",  "constexpr",
    "continue",      "decltype",    "default",
    "delete",        "do",          "double",
    "dynamic_cast",  "else",        "enum",
    "explicit",      "export",      "extern",
    "false",         "float",       "for",
    "friend",        "goto",        "if",
    "inline",        "int",         "long",
    "mutable",       "namespace",   "new",
    "noexcept",      "not",         "not_eq",
    "nullptr",       "operator",    "or",
    "or_eq",         "private",     "protected",
    "public",        "register",    "reinterpret_cast",
    "restrict",      "return",      "short",
    "signed",        "sizeof",      "static",
    "static_assert", "static_cast", "struct",
    "switch",        "template",    "this",
    "thread_local",  "throw",       "true",
    "try",           "typedef",     "typeid",
    "typename",      "union",       "unsigned",
    "using",         "virtual",     "void",
    "volatile",      "wchar_t",     "while",
    "xor",           "xor_eq"};
static_assert(std::is_sorted(Keywords.begin(), Keywords.end()));

} // namespace

bool isCKeyword(std::string_view name) {
    // Every keyword starts with a small letter or "_": the names of a library, mostly in
    // capitals, are let through at the first byte.
    if (name.empty() || !((name.front() >= 'a' && name.front() <= 'z') || name.front() == '_'))
        return false;
    return std::binary_search(Keywords.begin(), Keywords.end(), name);
}

bool isCIdentifier(std::string_view name) {
    if (name.empty() || !isLetter(name.front()))
        return false;
    for (const char c : name)
        if (!isLetter(c) && !isDigit(c))
            return false;
    return !isCKeyword(name);
}

bool refuseCIdentifier(std::string_view name, const std::string& record) {
    const char* why =
        isCKeyword(name) ? "\" is a keyword of C or C++." : "\" is not a C identifier.";
    messageBox("Error: " + shown(record) + ": \"" + shown(name) + why, MessageError);
    return false;
}

} // namespace vude
