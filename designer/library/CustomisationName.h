#pragma once

#include <string>

namespace vude {

// A customisation's name becomes part of the name of its library file ("vude_scr_NAME.dat"),
// so it may hold no path separator, no "..", no control character and no NUL. For any
// other name this tells the user why it cannot be taken and answers false.
bool acceptCustomisationName(const std::string& name);

} // namespace vude
