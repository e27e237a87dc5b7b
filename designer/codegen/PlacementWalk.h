#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vude {

class LibrarySet;
struct LibScreen;

// One row of a screen's array: a placed object at its position in the screen, or the
// dummy object that stands for a screen without placements.
struct PlacementRow {
    enum Kind : std::uint8_t {
        Object,
        IncludedDummy,    // an included screen yields nothing; more rows follow it
        EmptyScreenDummy, // the screen itself yields nothing: its only row, ending the array
    };
    Kind kind;
    std::string_view name; // the object's name without a customisation, or the dummy's
    std::int32_t x;
    std::int32_t y;
};

// Walks the placements of `screen` by display priority, low first, each priority in
// stored order, with nested screens flattened in where they are placed and their
// positions shifted by the placement, into `rows` (emptied first). Placements of objects
// or screens missing from the libraries are left out; an included screen that yields no
// row contributes a dummy row, and so does `screen` itself. Each placed object is looked
// up once. False, after a message naming the screen, when a screen includes itself,
// directly or through others, or places a customisation whose base name is not a C
// identifier; the name of an object placed as itself is checked with the object tables,
// which are written first.
// The rows point into the libraries and into `dummyObject`.
bool FlattenScreenPlacements(const LibrarySet& libraries, const LibScreen& screen,
                             std::string_view dummyObject, std::vector<PlacementRow>& rows);

} // namespace vude
