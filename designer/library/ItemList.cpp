/*
 * Keeps a screen's items in a vector and finds them by number in one of two ways. While each
 * appended number is above the last, locate searches by halves; the first append that breaks the
 * order builds the set of used numbers, and from then on locate scans while contains asks the set.
 * append and remove must keep that set in step with the vector.
 */
#include "library/ItemList.h"

#include <algorithm>
#include <utility>

namespace vude {

ItemList::ItemList(const ItemList& other)
    : items(other.items),
      numbersInUse(other.numbersInUse ? std::make_unique<NumberSet>(*other.numbersInUse)
                                      : nullptr) {}

// The copy is complete before it is moved in, so a copy that throws leaves this list unchanged.
ItemList& ItemList::operator=(const ItemList& other) {
    if (this != &other)
        *this = ItemList(other);
    return *this;
}

ScreenItem& ItemList::append(ScreenItem item) {
    // After 32767 comes -32768, which is not above the last number: the set is then filled from
    // the items already held.
    if (!numbersInUse && !items.empty() && item.itemNumber <= items.back().itemNumber) {
        numbersInUse = std::make_unique<NumberSet>();
        for (const ScreenItem& held : items)
            numbersInUse->set(bitOf(held.itemNumber));
    }
    if (numbersInUse)
        numbersInUse->set(bitOf(item.itemNumber));
    return items.emplace_back(std::move(item));
}

bool ItemList::contains(std::int16_t itemNumber) const {
    return numbersInUse ? numbersInUse->test(bitOf(itemNumber)) : lookup(itemNumber) != nullptr;
}

// as_const picks the const overload; without it this would call itself.
ItemList::iterator ItemList::locate(std::int16_t itemNumber) {
    return items.begin() + (std::as_const(*this).locate(itemNumber) - items.cbegin());
}

ItemList::const_iterator ItemList::locate(std::int16_t itemNumber) const {
    if (!numbersInUse) {
        // A new item's number lies past the last one: that needs no search.
        if (items.empty() || itemNumber > items.back().itemNumber)
            return items.end();
        const auto found = std::lower_bound(
            items.begin(), items.end(), itemNumber,
            [](const ScreenItem& item, std::int16_t number) { return item.itemNumber < number; });
        return found != items.end() && found->itemNumber == itemNumber ? found : items.end();
    }
    return std::find_if(items.begin(), items.end(), [itemNumber](const ScreenItem& item) {
        return item.itemNumber == itemNumber;
    });
}

ScreenItem* ItemList::lookup(std::int16_t itemNumber) {
    const iterator found = locate(itemNumber);
    return found == end() ? nullptr : &*found;
}

const ScreenItem* ItemList::lookup(std::int16_t itemNumber) const {
    return const_cast<ItemList*>(this)->lookup(itemNumber);
}

bool ItemList::remove(std::int16_t itemNumber) {
    const iterator found = locate(itemNumber);
    if (found == end())
        return false;
    if (numbersInUse)
        numbersInUse->reset(bitOf(itemNumber));
    items.erase(found);
    return true;
}

// Dropping the set lets the emptied list search by halves again; remove never does so.
void ItemList::clear() {
    items.clear();
    numbersInUse.reset();
}

} // namespace vude
