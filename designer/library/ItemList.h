#pragma once

#include "common/OwnedIterator.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace vude {

struct ScreenItem;

// The items of one screen in the order they were added, found by item number. Screens hold
// tens of items and a library thousands of screens, so the items live in a plain vector:
// numbers are given in rising order, which lets a look-up search by halves.
class ItemList {
    using Items = std::vector<std::unique_ptr<ScreenItem>>;

public:
    using iterator = OwnedIterator<Items::const_iterator>;

    iterator begin() const { return iterator(items.begin()); }
    iterator end() const { return iterator(items.end()); }
    bool empty() const { return items.empty(); }
    int count() const { return static_cast<int>(items.size()); }

    // Takes ownership of the item, puts it last and returns it.
    ScreenItem& append(std::unique_ptr<ScreenItem> item);
    // The item with this number, or nullptr.
    ScreenItem* lookup(std::int16_t itemNumber) const;
    bool contains(std::int16_t itemNumber) const;
    // The position of the item with this number, or end().
    iterator locate(std::int16_t itemNumber) const;
    // Destroys the item with this number; false when there is none.
    bool remove(std::int16_t itemNumber);
    void clear();

private:
    // Numbers leave their rising order only when a screen has been given more than 32767
    // numbers; from then on a set of the numbers in use answers whether one is taken, so
    // that numbering the items of such a screen stays linear.
    using NumberSet = std::bitset<65536>;
    static std::size_t bitOf(std::int16_t itemNumber) {
        return static_cast<std::uint16_t>(itemNumber);
    }

    Items items;
    std::unique_ptr<NumberSet> numbersInUse; // only once the numbers are out of order
};

} // namespace vude
