#pragma once

#include <cstdint>
#include <iterator>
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
    // Walks the items in order, giving references to them.
    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = ScreenItem;
        using difference_type = std::ptrdiff_t;
        using pointer = ScreenItem*;
        using reference = ScreenItem&;

        iterator() = default;
        ScreenItem& operator*() const { return **at; }
        ScreenItem* operator->() const { return at->get(); }
        iterator& operator++() {
            ++at;
            return *this;
        }
        iterator operator++(int) { return iterator(at++); }
        iterator& operator--() {
            --at;
            return *this;
        }
        iterator operator--(int) { return iterator(at--); }
        bool operator==(const iterator&) const = default;

    private:
        friend class ItemList;
        explicit iterator(Items::const_iterator at) : at(at) {}
        Items::const_iterator at;
    };

    iterator begin() const { return iterator(items.begin()); }
    iterator end() const { return iterator(items.end()); }
    bool empty() const { return items.empty(); }
    int count() const { return static_cast<int>(items.size()); }

    // Takes ownership of the item, puts it last and returns it.
    ScreenItem& append(std::unique_ptr<ScreenItem> item);
    // The item with this number, or nullptr.
    ScreenItem* lookup(std::int16_t itemNumber) const;
    bool contains(std::int16_t itemNumber) const { return lookup(itemNumber) != nullptr; }
    // The position of the item with this number, or end().
    iterator locate(std::int16_t itemNumber) const;
    // Destroys the item with this number; false when there is none.
    bool remove(std::int16_t itemNumber);
    void clear();

private:
    Items items;
    bool inNumberOrder = true; // false once numbers have wrapped past 32767
};

} // namespace vude
