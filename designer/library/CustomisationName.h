#pragma once

#include <string>

namespace vude {

// Whether `name` can be part of a file's name in its folder: no path separator, no "..",
// no control character and no NUL.
bool canBePartOfFileName(const std::string& name);

// A customisation's name becomes part of the name of its library file ("vude_scr_NAME.dat"),
// so it may hold no path separator, no "..", no control character and no NUL. For any
// other name this tells the user why it cannot be taken and answers false.
bool acceptCustomisationName(const std::string& name);

// A record has one customisation of a name at most: both would go to one file, and the
// generated headers would test the name twice. When `taken`, the record (as "Screen MAIN")
// has one of `name` already, which this tells the user, answering false.
bool acceptUnusedCustomisationName(const std::string& record, const std::string& name, bool taken);

} // namespace vude
