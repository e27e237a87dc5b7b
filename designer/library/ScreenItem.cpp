/*
 * Measures the area that a placement covers, from the library record its identifier names.
 */
#include "library/ScreenItem.h"

#include "library/LibrarySet.h"

namespace vude {

Extent extentOf(std::uint8_t kind, const std::string& id, const std::string& customName,
                LibrarySet& libraries) {
    Extent extent;
    if (kind == KindScreen) {
        // The corner is inclusive: a screen 320 wide and 240 high ends at (319, 239).
        if (const LibScreen* screen = libraries.screens().find(id))
            extent.bottomRight.set(screen->width - 1, screen->height - 1);
    } else if (const LibObject* object = libraries.objects().find(id)) {
        extent = object->extent(customName.empty() ? "Default" : customName, libraries.icons);
    }
    return extent;
}

} // namespace vude
