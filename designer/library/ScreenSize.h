#pragma once

#include "icons/kxDIB.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vude {

// The sizes a screen may have: at least one pixel a side, and no more than a window can
// show. More than any LCD the designer is for, and small enough that a size read from a
// hand-edited file cannot exhaust the memory.
constexpr std::int32_t MaxScreenSide = kxDIB::MaxSide;
constexpr std::uint32_t MaxScreenPixels = 4096u * 4096u;

// Why a screen of `width` x `height` pixels cannot be, as a sentence; none when it can.
// Every check of a screen's size, typed or read, gives these reasons.
std::optional<std::string> screenSizeRefusal(std::int64_t width, std::int64_t height);

} // namespace vude
