#include "codegen/CIdentifier.h"

#include "common/MessageBox.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace vude {

namespace {

// What each byte may be in an identifier. Every name of a run is checked, millions in a
// large one, so a byte is classed by one look in a table.
enum ByteClass : std::uint8_t { Other, Digit, Letter };

constexpr std::array<ByteClass, 256> ByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = Digit;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = classes[c - 'A' + 'a'] = Letter;
    classes['_'] = Letter;
    return classes;
}();

ByteClass classOf(char c) {
    return ByteClasses[static_cast<unsigned char>(c)];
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
    if (name.empty() || classOf(name.front()) != Letter)
        return false;
    for (const char c : name)
        if (classOf(c) == Other)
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
