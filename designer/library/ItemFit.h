#pragma once

#include "library/MatrixPoint.h"

#include <cstdint>
#include <string>

namespace vude {

// Where an item lies in its screen, and the size the screen needs for it.
struct ItemFit {
    MatrixPoint location;
    MatrixPoint screenSize; // x: width, y: height
    bool tooLarge = false;  // the screen would have to grow past MaxScreenSide: not placed
};

// The one rule for an item of `extent` at `location` in a screen of `screenSize`: an item
// that reaches past an edge moves back inside, and an item larger than its screen makes the
// screen grow to hold it, the item then lying at its left or top edge. Drawing shows items
// by it, and placing a new item grows the screen by it.
ItemFit fitItem(MatrixPoint screenSize, const Extent& extent, MatrixPoint location);

struct LibScreen;

// Places object or screen `id`, of `extent`, on `screen` at `location` by that rule,
// growing the screen as it needs; answers the new item's number, or NoItem, after a
// message, when the screen would grow too large.
std::int16_t addFittedItem(LibScreen& screen, std::uint8_t kind, const std::string& id,
                           const Extent& extent, MatrixPoint location, std::int32_t priority);

} // namespace vude
