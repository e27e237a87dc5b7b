#pragma once

#include "library/ScreenItem.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace vude {

// The items of one screen in the order they were added, found by item number. Screens hold
// tens of items and a library thousands of screens, so the items live by value in a plain
// vector: numbers are given in rising order, which lets a look-up search by halves.
//
// Adding or removing an item moves the items after it, so a reference to an item holds
// only until the list next changes.
class ItemList {
    using Items = std::vector<ScreenItem>;

public:
    // A const list, as a const screen holds, hands out const items.
    using iterator = Items::iterator;
    using const_iterator = Items::const_iterator;

    ItemList() = default;
    // A copy is what an edit keeps of a screen it changes.
    ItemList(const ItemList& other);
    ItemList& operator=(const ItemList& other);
    ItemList(ItemList&&) noexcept = default;
    ItemList& operator=(ItemList&&) noexcept = default;

    iterator begin() { return items.begin(); }
    iterator end() { return items.end(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }
    bool empty() const { return items.empty(); }
    int count() const { return static_cast<int>(items.size()); }

    // Puts the item last and returns it.
    ScreenItem& append(ScreenItem item);
    // The item with this number, or nullptr.
    ScreenItem* lookup(std::int16_t itemNumber);
    const ScreenItem* lookup(std::int16_t itemNumber) const;
    bool contains(std::int16_t itemNumber) const;
    // The position of the item with this number, or end().
    iterator locate(std::int16_t itemNumber);
    const_iterator locate(std::int16_t itemNumber) const;
    // Destroys the item with this number; false when there is none.
    bool remove(std::int16_t itemNumber);
    void clear();
    // Makes room for `count` items at once, so that a screen read item by item is not
    // moved to a larger block again and again.
    void reserve(std::size_t count) { items.reserve(count); }
    // Gives back the room that growing item by item left unused, once a screen is complete.
    void shrinkToFit() { items.shrink_to_fit(); }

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
