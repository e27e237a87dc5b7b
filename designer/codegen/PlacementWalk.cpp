#include "codegen/PlacementWalk.h"

#include "codegen/CIdentifier.h"
#include "codegen/Columns.h"
#include "codegen/SourceFile.h"
#include "common/MessageBox.h"
#include "library/Identifier.h"
#include "library/LibrarySet.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace vude {

namespace {

constexpr std::size_t NameWidth = 30;
constexpr std::size_t NumberWidth = 5;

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
    PlacementWalk(const LibrarySet& libraries, SourceFile& variables, PlacementOutput output,
                  const LibScreen& screen)
        : libraries(libraries), variables(variables), output(output),
          baseScreenId(baseOf(screen.id)) {}

    std::optional<int> run(const LibScreen& screen) {
        enter(screen, 0, 0);
        while (true) {
            Level& level = levels.back();
            if (level.next != level.screen->items.end()) {
                const ScreenItem& item = *level.next++;
                if (item.priority == level.priority && !place(item, level))
                    return std::nullopt;
            } else if (level.priority < PriorityHigh) {
                ++level.priority;
                level.next = level.screen->items.begin();
            } else {
                const int rows = leave();
                if (levels.empty())
                    return rows;
                levels.back().rows += rows;
            }
        }
    }

private:
    struct Level {
        const LibScreen* screen;
        std::int32_t x; // where the screen's top-left pixel lies in the screen walked
        std::int32_t y;
        std::int32_t priority;
        ItemList::iterator next;
        int rows;
    };

    void enter(const LibScreen& screen, std::int32_t x, std::int32_t y) {
        levels.push_back({&screen, x, y, PriorityLow, screen.items.begin(), 0});
        screensEntered.insert(&screen);
    }

    // Ends the walk of the innermost screen and answers its number of rows.
    int leave() {
        const Level& level = levels.back();
        int rows = level.rows;
        if (rows == 0 && output == PlacementOutput::Rows) {
            // The dummy row of an included screen is followed by further rows, so it
            // needs its comma; that of the screen walked ends the array as it always has.
            const bool isIncluded = levels.size() > 1;
            variables << "\t{ " << libraries.settings.getString(Setting::DummyObject)
                      << (isIncluded ? ", 0, 0 },\n" : ", 0, 0 }\n");
            rows = 1;
        }
        screensEntered.erase(level.screen);
        levels.pop_back();
        return rows;
    }

    // Writes one placement of the current level; false when it includes a screen that
    // is already being walked or places an object whose name is not a C identifier.
    bool place(const ScreenItem& item, Level& level) {
        const std::int32_t x = wrappingSum(level.x, item.location.x);
        const std::int32_t y = wrappingSum(level.y, item.location.y);
        if (item.kind == KindScreen) {
            const LibScreen* nested = libraries.screens.find(item.id);
            if (!nested)
                return true;
            if (screensEntered.count(nested) != 0) {
                messageBox(screenIncludesItself(nested->id), MessageError);
                return false;
            }
            enter(*nested, x, y); // `level` is not used after this
            return true;
        }
        if (!libraries.objects.find(item.id))
            return true;
        const std::string_view name = baseOf(item.id);
        if (!checkCIdentifier(name, "Screen " + level.screen->id + ": object " + item.id))
            return false;
        if (output == PlacementOutput::Rows) {
            variables << "\t{ " << leftJustified(name, NameWidth) << ", "
                      << rightJustified(x, NumberWidth) << ", " << rightJustified(y, NumberWidth)
                      << " },\n";
        } else {
            variables << "#undef\tMSOI__" << baseScreenId << "__" << name << "\n";
            variables << "#define\tMSOI__" << baseScreenId << "__" << name << " " << nextIndex++
                      << "\n";
        }
        ++level.rows;
        return true;
    }

    const LibrarySet& libraries;
    SourceFile& variables;
    const PlacementOutput output;
    const std::string_view baseScreenId;
    std::vector<Level> levels;
    std::unordered_set<const LibScreen*> screensEntered;
    int nextIndex = 0;
};

} // namespace

std::optional<int> WriteScreenPlacements(const LibrarySet& libraries, const LibScreen& screen,
                                         SourceFile& variables, PlacementOutput output) {
    return PlacementWalk(libraries, variables, output, screen).run(screen);
}

} // namespace vude
