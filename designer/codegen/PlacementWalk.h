#pragma once

#include <optional>

namespace vude {

class LibrarySet;
class SourceFile;
struct LibScreen;

// What a walk over a screen's placements writes: the rows of its array, or the index
// symbols that number its object rows.
enum class PlacementOutput { Rows, IndexSymbols };

// Walks the placements of `screen` by display priority, low first, each priority in
// stored order, with nested screens flattened in where they are placed and their
// positions shifted by the placement. Placements of objects or screens missing from the
// libraries are left out. Answers the number of rows: an included screen that yields none
// contributes a dummy row, and so does `screen` itself. None, after a message naming the
// screen, when a screen includes itself, directly or through others, or places an object
// whose name is not a C identifier.
std::optional<int> WriteScreenPlacements(const LibrarySet& libraries, const LibScreen& screen,
                                         SourceFile& variables, PlacementOutput output);

} // namespace vude
