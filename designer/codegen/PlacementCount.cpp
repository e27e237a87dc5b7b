#include "codegen/PlacementCount.h"

#include "library/LibrarySet.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace vude {

namespace {

std::uint64_t heldSum(std::uint64_t a, std::uint64_t b) {
    return std::min(a + b, PlacementCount::CountLimit);
}

// An included screen without rows of its own still takes its dummy row.
std::uint64_t rowsIncluded(std::uint64_t placements) {
    return std::max<std::uint64_t>(placements, 1);
}

} // namespace

std::uint64_t PlacementCount::rowsOf(const LibScreen& screen) {
    return rowsIncluded(placementsOf(screen));
}

std::uint64_t PlacementCount::placementsOf(const LibScreen& screen) {
    // Depth first with a stack of its own, as deep chains of nested screens would exhaust
    // the program's stack.
    struct Level {
        const LibScreen* screen;
        ItemList::const_iterator next;
        std::uint64_t rows;
    };
    if (const auto known = counted.find(&screen); known != counted.end())
        return known->second;
    std::vector<Level> levels{{&screen, screen.items.begin(), 0}};
    std::unordered_set<const LibScreen*> entered{&screen};
    while (true) {
        Level& level = levels.back();
        if (level.next == level.screen->items.end()) {
            const Level done = level;
            counted[done.screen] = done.rows;
            entered.erase(done.screen);
            levels.pop_back();
            if (levels.empty())
                return done.rows;
            levels.back().rows = heldSum(levels.back().rows, rowsIncluded(done.rows));
            continue;
        }
        // Ask for the record of an item a few places ahead now: its look-up then finds it
        // in the cache rather than waiting for memory.
        constexpr std::ptrdiff_t PrefetchDistance = 8;
        if (level.screen->items.end() - level.next > PrefetchDistance) {
            const ScreenItem& coming = *(level.next + PrefetchDistance);
            if (coming.kind == KindScreen)
                libraries.screens().prefetch(coming.id);
            else if (countsFoundObjectsOnly)
                libraries.objects().prefetch(coming.id);
        }
        const ScreenItem& item = *level.next++;
        if (item.kind != KindScreen) {
            if (!countsFoundObjectsOnly || libraries.objects().contains(item.id))
                level.rows = heldSum(level.rows, 1);
            continue;
        }
        const LibScreen* nested = libraries.screens().find(item.id);
        if (!nested || entered.count(nested) != 0)
            continue;
        if (const auto known = counted.find(nested); known != counted.end()) {
            level.rows = heldSum(level.rows, rowsIncluded(known->second));
            continue;
        }
        entered.insert(nested);
        levels.push_back({nested, nested->items.begin(), 0}); // `level` is not used after this
    }
}

} // namespace vude
