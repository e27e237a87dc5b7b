#pragma once

#include <string>

namespace vude {

// The login name of the user running the program; it stamps the library records
// that the user saves. Empty when the system cannot tell.
std::string loginName();

// The name of this computer, as written into the banner of generated files.
std::string computerName();

} // namespace vude
