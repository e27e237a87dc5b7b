/*
 * Fits an item into its screen one axis at a time and places new items by the result. fitItem runs
 * keptInside for x and for y; a negative result is taken as the number of pixels that axis lacks,
 * and the screen grows by it. addFittedItem writes the fitted size back to the screen, then adds
 * the item at the fitted location.
 */
#include "library/ItemFit.h"

#include "common/MessageBox.h"
#include "library/LibScreen.h"
#include "library/ScreenSize.h"

#include <algorithm>
#include <cstdint>

namespace vude {

namespace {

// The location moved inside a screen of `size`; negative when the item is larger than it.
// In 64 bits: a hand-edited extent may be huge.
std::int64_t keptInside(std::int64_t at, std::int32_t size, std::int32_t topLeft,
                        std::int32_t bottomRight) {
    if (topLeft < 0 && at < -std::int64_t(topLeft))
        at -= topLeft;
    // Both corners are inclusive, hence the 1: with size 100, topLeft 0 and bottomRight 10, a
    // location of 95 becomes 89, and 89 + 10 is the last column, 99. With bottomRight 119 it
    // becomes -20, the 20 columns missing.
    if (bottomRight + at >= size)
        at = std::int64_t(size) - bottomRight + topLeft - 1;
    return at;
}

} // namespace

ItemFit fitItem(MatrixPoint screenSize, const Extent& extent, MatrixPoint location) {
    const std::int64_t x =
        keptInside(location.x, screenSize.x, extent.topLeft.x, extent.bottomRight.x);
    const std::int64_t y =
        keptInside(location.y, screenSize.y, extent.topLeft.y, extent.bottomRight.y);
    ItemFit fit;
    fit.screenSize = screenSize;
    if (x >= 0 && y >= 0) {
        fit.location.set(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                         location.colour);
        return fit;
    }
    // The item is larger than its screen: the screen grows to hold it.
    const std::int64_t grownWidth = screenSize.x + std::max<std::int64_t>(-x, 0);
    const std::int64_t grownHeight = screenSize.y + std::max<std::int64_t>(-y, 0);
    // Tested before the casts below narrow to 32 bits. A refused fit keeps the screen size and
    // location it was given.
    if (grownWidth > MaxScreenSide || grownHeight > MaxScreenSide) {
        fit.tooLarge = true;
        fit.location = location;
        return fit;
    }
    fit.screenSize.set(static_cast<std::int32_t>(grownWidth),
                       static_cast<std::int32_t>(grownHeight));
    // With topLeft -5 and bottomRight 119 the item lies at 5 and covers columns 0 to 124.
    const std::int64_t fittedX =
        x >= 0 ? x : (extent.topLeft.x < 0 ? -std::int64_t(extent.topLeft.x) : 0);
    const std::int64_t fittedY =
        y >= 0 ? y : (extent.topLeft.y < 0 ? -std::int64_t(extent.topLeft.y) : 0);
    fit.location.set(static_cast<std::int32_t>(fittedX), static_cast<std::int32_t>(fittedY),
                     location.colour);
    return fit;
}

std::int16_t addFittedItem(LibScreen& screen, std::uint8_t kind, const std::string& id,
                           const Extent& extent, MatrixPoint location, std::int32_t priority) {
    const ItemFit fit = fitItem({screen.width, screen.height}, extent, location);
    if (fit.tooLarge) {
        messageBox("Error: " + id + " in screen " + screen.id +
                       " is larger than a screen can be (" + std::to_string(MaxScreenSide) +
                       " pixels a side). It is not placed.",
                   MessageError);
        return NoItem;
    }
    // Reached only when the item is accepted, so a refusal leaves the screen as it was. A new
    // width changes what indexOf gives for a pixel.
    screen.width = fit.screenSize.x;
    screen.height = fit.screenSize.y;
    return screen.addItem(id, fit.location, kind, priority);
}

} // namespace vude
