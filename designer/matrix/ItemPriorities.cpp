/*
 * Fills two tables with a slot for each 16-bit item number, so that item number -1 uses slot 65535
 * and no lookup needs a range check.
 */
#include "matrix/ItemPriorities.h"

#include "library/LibScreen.h"

namespace vude {

void ItemPriorities::index(const LibScreen& screen) {
    constexpr std::size_t NumberCount = 65536;
    // Refilling both tables drops the items of the screen indexed before.
    priorities.assign(NumberCount, 0);
    present.assign(NumberCount, 0);
    for (const ScreenItem& item : screen.items) {
        priorities[slotOf(item.itemNumber)] = item.priority;
        present[slotOf(item.itemNumber)] = 1;
    }
}

} // namespace vude
