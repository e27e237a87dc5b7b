/*
 * Decides whether a screen's size is allowed and builds the refusal text from the same limits it
 * tests.
 */
#include "library/ScreenSize.h"

namespace vude {

std::optional<std::string> screenSizeRefusal(std::int64_t width, std::int64_t height) {
    if (width < 1 || height < 1)
        return "A screen needs a width and a height of at least 1 pixel.";
    // Both sides are bounded before multiplying, so the 64-bit product cannot overflow.
    if (width <= MaxScreenSide && height <= MaxScreenSide &&
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= MaxScreenPixels)
        return std::nullopt;
    return "A screen can have at most " + std::to_string(MaxScreenSide) + " pixels a side and " +
           std::to_string(MaxScreenPixels) + " pixels in all.";
}

} // namespace vude
