/*
 * Adds, numbers, finds and removes the items of a screen, and converts between pixels and their
 * index. Both ways of adding end in addItem, which draws a number from takeItemNumber and hands
 * the item to the ItemList. The numbering depends on that list to tell which numbers are taken.
 */
#include "library/LibScreen.h"

#include "library/Identifier.h"

#include <algorithm>

namespace vude {

void LibScreen::addCustomisation(LibScreen* child) {
    customisations.push_back(child);
    child->parent = this;
}

// The child's `parent` still points here afterwards.
int LibScreen::removeCustomisation(const LibScreen* child) {
    std::erase(customisations, child);
    return static_cast<int>(customisations.size());
}

std::int16_t LibScreen::addItem(const std::string& id, MatrixPoint location, std::uint8_t kind,
                                std::int32_t priority) {
    ScreenItem item;
    item.id = id;
    item.location = location;
    item.priority = priority;
    item.itemNumber = takeItemNumber();
    item.kind = kind;
    return items.append(std::move(item)).itemNumber;
}

std::int16_t LibScreen::addCustomisedItem(const std::string& id, MatrixPoint location,
                                          std::uint8_t kind, std::int32_t priority,
                                          const std::string& customName,
                                          const ObjectList& objects) {
    std::string placedId = customisedId(id, customName);
    // A screen keeps the customised id without any check that such a screen exists; an object
    // whose customisation is not in `objects` falls back to its base id.
    if (kind != KindScreen && objects.isIdFree(placedId))
        placedId = baseOf(id);
    return addItem(placedId, location, kind, priority);
}

const ScreenItem* LibScreen::previousItem(std::int16_t itemNumber) const {
    if (items.empty())
        return nullptr;
    if (itemNumber == NoItem)
        return &*std::prev(items.end());
    const ItemList::const_iterator item = items.locate(itemNumber);
    if (item == items.end())
        return nullptr;
    // Stepping back wraps round: with items 1, 2 and 3, the one before 1 is 3. A lone item is its
    // own predecessor.
    return &*std::prev(item == items.begin() ? items.end() : item);
}

void LibScreen::removeItem(std::int16_t itemNumber) {
    items.remove(itemNumber);
}

// nextItemNumber is left alone, so numbering goes on from where it was.
void LibScreen::removeAllItems() {
    items.clear();
}

// In a screen 100 wide, x 5 and y 2 give 205, which pointOf turns back into 5 and 2.
std::uint32_t LibScreen::indexOf(std::int32_t x, std::int32_t y) const {
    return static_cast<std::uint32_t>(x) +
           static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(width);
}

MatrixPoint LibScreen::pointOf(std::uint32_t index) const {
    const auto columns = static_cast<std::uint32_t>(width);
    MatrixPoint point;
    // Without this case a width of 0 would divide by zero.
    if (columns == 0)
        point.set(static_cast<std::int32_t>(index), 0);
    else
        point.set(static_cast<std::int32_t>(index % columns),
                  static_cast<std::int32_t>(index / columns));
    return point;
}

std::int16_t LibScreen::takeItemNumber() {
    // Numbers only grow. After 32767 they wrap; then -1 and the numbers of items still on
    // the screen are passed over, as long as the screen has a number left to give.
    std::int16_t number = nextItemNumber;
    // 16 bits hold 65536 numbers, and one of them is NoItem. The count ends the search once the
    // other 65535 may all be taken, where it would otherwise run for ever.
    while (number == NoItem || (items.contains(number) && items.count() < 65535))
        ++number;
    // The sum is an int, so 32767 gives 32768, which the cast turns into -32768.
    nextItemNumber = static_cast<std::int16_t>(number + 1);
    return number;
}

std::string screenIncludesItself(const std::string& screenId) {
    return "Error: Screen " + screenId + " includes itself, directly or through other screens.";
}

} // namespace vude
