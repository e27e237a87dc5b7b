#pragma once

#include <cstdint>
#include <unordered_map>

namespace vude {

class LibrarySet;
struct LibScreen;

// How many rows the placements of a screen flatten into, as WriteScreenPlacements writes
// them, found without writing or walking them: each screen is counted once however often
// it is placed, so that screens that place one another several times, whose rows
// multiply, are counted at once. Counts past CountLimit are held there. A screen that
// includes itself is counted as if the inclusion were not there; the walk that writes
// the rows reports it.
class PlacementCount {
public:
    static constexpr std::uint64_t CountLimit = std::uint64_t(1) << 40;

    enum Objects {
        // Placements of objects the libraries lack are left out, as the walk leaves them.
        Found,
        // Every placement of an object counts, found or not: a count never below the
        // exact one, without a look-up for each placement.
        Placed,
    };

    PlacementCount(const LibrarySet& libraries, Objects counted)
        : libraries(libraries), countsFoundObjectsOnly(counted == Found) {}

    // The rows of `screen`'s array, its dummy row included when it has no other.
    std::uint64_t rowsOf(const LibScreen& screen);

private:
    // The rows of the screen's own placements, those of nested screens included.
    std::uint64_t placementsOf(const LibScreen& screen);

    const LibrarySet& libraries;
    const bool countsFoundObjectsOnly;
    std::unordered_map<const LibScreen*, std::uint64_t> counted;
};

} // namespace vude
