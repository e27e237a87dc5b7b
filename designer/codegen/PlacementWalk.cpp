#include "codegen/PlacementWalk.h"

#include "codegen/CIdentifier.h"
#include "common/MessageBox.h"
#include "library/Identifier.h"
#include "library/LibrarySet.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace vude {

namespace {

// Offsets add up along a chain of nested screens; a hand-edited file may hold any
// position, so the sum wraps as the firmware's 32-bit arithmetic would instead of
// overflowing.
std::int32_t wrappingSum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The walk keeps its own stack rather than recursing, so that however deeply screens
// are nested in a library, the walk cannot exhaust the program's stack.
class PlacementWalk {
public:
    PlacementWalk(const LibrarySet& libraries, std::string_view dummyObject,
                  std::vector<PlacementRow>& rows)
        : libraries(libraries), dummyObject(dummyObject), rows(rows) {}

    bool run(const LibScreen& screen) {
        rows.clear();
        enter(screen, 0, 0);
        while (true) {
            Level& level = levels.back();
            if (level.next != level.screen->items.end()) {
                if (level.priority == PriorityLow)
                    prefetchAhead(level);
                const ScreenItem& item = *level.next++;
                if (item.priority == level.priority && !place(item, level))
                    return false;
            } else if (level.priority < PriorityHigh) {
                ++level.priority;
                level.next = level.screen->items.begin();
            } else {
                const int added = leave();
                if (levels.empty())
                    return true;
                levels.back().rows += added;
            }
        }
    }

private:
    struct Level {
        const LibScreen* screen;
        std::int32_t x; // where the screen's top-left pixel lies in the screen walked
        std::int32_t y;
        std::int32_t priority;
        ItemList::const_iterator next;
        int rows;
    };

    // Looking an item up waits for memory far more than it computes: the first pass over
    // a screen asks for the index slots of the items a few places ahead, then, once those
    // have arrived, for their records, so that both are in the cache when their turn
    // comes, in this pass and the two after it.
    static constexpr std::ptrdiff_t SlotDistance = 8;
    static constexpr std::ptrdiff_t RecordDistance = 4;

    void prefetchSlot(const ScreenItem& item) const {
        if (item.kind == KindScreen)
            libraries.screens().prefetch(item.id);
        else
            libraries.objects().prefetch(item.id);
    }

    void prefetchRecord(const ScreenItem& item) const {
        if (item.kind == KindScreen)
            libraries.screens().prefetchRecord(item.id);
        else
            libraries.objects().prefetchRecord(item.id);
    }

    void prefetchAhead(const Level& level) const {
        const std::ptrdiff_t itemsLeft = level.screen->items.end() - level.next;
        if (itemsLeft > SlotDistance)
            prefetchSlot(*(level.next + SlotDistance));
        if (itemsLeft > RecordDistance)
            prefetchRecord(*(level.next + RecordDistance));
    }

    void enter(const LibScreen& screen, std::int32_t x, std::int32_t y) {
        const auto firstItems =
            screen.items.begin() + std::min<std::ptrdiff_t>(SlotDistance, screen.items.count());
        for (auto item = screen.items.begin(); item != firstItems; ++item)
            prefetchSlot(*item);
        levels.push_back({&screen, x, y, PriorityLow, screen.items.begin(), 0});
        screensEntered.insert(&screen);
    }

    // Ends the walk of the innermost screen and answers its number of rows.
    int leave() {
        const Level& level = levels.back();
        int added = level.rows;
        if (added == 0) {
            const bool isIncluded = levels.size() > 1;
            rows.push_back(
                {isIncluded ? PlacementRow::IncludedDummy : PlacementRow::EmptyScreenDummy,
                 dummyObject, 0, 0});
            added = 1;
        }
        screensEntered.erase(level.screen);
        levels.pop_back();
        return added;
    }

    // Writes one placement of the current level; false when it includes a screen that
    // is already being walked or places a customisation whose base name is not a C
    // identifier.
    bool place(const ScreenItem& item, Level& level) {
        const std::int32_t x = wrappingSum(level.x, item.location.x);
        const std::int32_t y = wrappingSum(level.y, item.location.y);
        if (item.kind == KindScreen) {
            const LibScreen* nested = libraries.screens().find(item.id);
            if (!nested)
                return true;
            if (screensEntered.count(nested) != 0) {
                messageBox(screenIncludesItself(nested->id), MessageError);
                return false;
            }
            enter(*nested, x, y); // `level` is not used after this
            return true;
        }
        if (!libraries.objects().contains(item.id))
            return true;
        const std::string_view name = baseOf(item.id);
        // An object placed as itself had its name checked when the object tables wrote its
        // label; the default definition of a customisation may be missing from the library,
        // so that the name it gives the row is checked here.
        const bool isCustomised = name.size() != item.id.size();
        if (isCustomised && !checkCIdentifier(name, [&] {
                return "Screen " + level.screen->id + ": object " + item.id;
            }))
            return false;
        rows.push_back({PlacementRow::Object, name, x, y});
        ++level.rows;
        return true;
    }

    const LibrarySet& libraries;
    const std::string_view dummyObject;
    std::vector<PlacementRow>& rows;
    std::vector<Level> levels;
    std::unordered_set<const LibScreen*> screensEntered;
};

} // namespace

bool FlattenScreenPlacements(const LibrarySet& libraries, const LibScreen& screen,
                             std::string_view dummyObject, std::vector<PlacementRow>& rows) {
    return PlacementWalk(libraries, dummyObject, rows).run(screen);
}

} // namespace vude
