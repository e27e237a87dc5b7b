#pragma once

#include "library/LibScreen.h"

#include <cstdint>

namespace vude {

// What a pixel of the matrix is part of, as bits of MatrixPixel::flags.
enum PixelFlag : std::uint8_t {
    PIXEL_GRAPHIC = 1, // painted by an item's graphic (an object's icon)
    PIXEL_ANCHOR = 2,  // the anchor pixel of a placed object
    PIXEL_ACTIVE = 4,  // in the active region of a placed object
    PIXEL_MARKED = 8,  // marked with the Region Marker tool
};

// One pixel of the shown screen: its picture colour, the item that owns it and what it
// is part of.
struct MatrixPixel {
    std::uint32_t colour = White; // 0x00BBGGRR
    std::int16_t owner = NoItem;     // the item number of the owning item of the screen
    std::uint8_t flags = 0;          // PixelFlag bits
};

} // namespace vude
