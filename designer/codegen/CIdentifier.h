#pragma once

#include <string>
#include <string_view>

namespace vude {

// True for a name that C and C++ both read as one identifier: a letter or "_" first, then
// letters, digits and "_", and not a keyword of C11 or C++17. The generated headers are
// compiled as either language, so every name they take from a hand-editable library is
// checked before it is written.
bool isCIdentifier(std::string_view name);

// True for a keyword of C11 or of C++17, alternative operator spellings ("and") included.
bool isCKeyword(std::string_view name);

// Shows "Error: RECORD: "NAME" is not a C identifier." (bytes that cannot be shown as
// \xHH), or "... is a keyword of C or C++." for a keyword, and answers false. `record`
// names what the name was taken from, as "Object BTN_OK".
bool refuseCIdentifier(std::string_view name, const std::string& record);

// True when `name` is a C identifier; otherwise refuses it, naming the record that
// `record()` makes. The record's name is made only then: a run checks every name it
// writes, and most are fine.
template <typename MakeRecord> bool checkCIdentifier(std::string_view name, MakeRecord&& record) {
    return isCIdentifier(name) || refuseCIdentifier(name, record());
}

} // namespace vude
