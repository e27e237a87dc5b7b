#pragma once

#include "library/MatrixPoint.h"

#include <cstdint>
#include <string>

namespace vude {

class LibrarySet;

enum ItemKind : std::uint8_t { KindObject = 0, KindScreen = 1 };
enum Priority : std::int32_t { PriorityLow = 0, PriorityNormal = 1, PriorityHigh = 2 };

// -1 is never an item's number; it means "no item" wherever an item number is expected.
constexpr std::int16_t NoItem = -1;

// One placement inside a screen: a library object (its anchor on `location`) or a
// nested library screen (its top-left pixel on `location`). A large library holds
// hundreds of thousands of items, so the small fields come last, where they share the
// padding of the record.
struct ScreenItem {
    std::string id; // may name a customisation
    MatrixPoint location;
    std::int32_t priority = PriorityNormal;
    std::int16_t itemNumber = NoItem; // unique within the screen, set by LibScreen::addItem
    std::uint8_t kind = KindObject;
};

// The extent of object (`kind` KindObject) or nested screen `id` as a screen of
// customisation `customName` places it, relative to the item's location; (0, 0) to (0, 0)
// when the libraries have no such object or screen. An empty `customName` counts as
// "Default".
Extent extentOf(std::uint8_t kind, const std::string& id, const std::string& customName,
                LibrarySet& libraries);

} // namespace vude
