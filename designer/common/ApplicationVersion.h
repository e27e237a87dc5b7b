#pragma once

namespace vude {

// The designer's version number, shown in the About box and written into the banner of
// every generated file.
constexpr int ApplicationVersion = 0x21;

} // namespace vude
