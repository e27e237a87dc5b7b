#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vude {

struct LibScreen;

// The display priority of every item of one screen, by item number. Writing a pixel
// compares the priorities of its old and new owner; finding items by number for every
// pixel would make drawing a large screen slow.
class ItemPriorities {
public:
    // Takes the priorities of the screen's items as they are now.
    void index(const LibScreen& screen);
    // None when the screen indexed has no item of that number. Asked for the pixels items
    // write, so it is defined here where the compiler can inline it.
    std::optional<std::int32_t> of(std::int16_t itemNumber) const {
        if (present.empty() || !present[slotOf(itemNumber)])
            return std::nullopt;
        return priorities[slotOf(itemNumber)];
    }

private:
    static std::size_t slotOf(std::int16_t itemNumber) {
        return static_cast<std::uint16_t>(itemNumber);
    }

    std::vector<std::int32_t> priorities; // by item number, as unsigned 16 bits
    std::vector<std::uint8_t> present;    // 1 where an item has that number
};

} // namespace vude
