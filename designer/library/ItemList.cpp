#include "library/ItemList.h"

#include "library/LibScreen.h"

#include <algorithm>

namespace vude {

ScreenItem& ItemList::append(std::unique_ptr<ScreenItem> item) {
    if (!items.empty() && item->itemNumber <= items.back()->itemNumber)
        inNumberOrder = false;
    items.push_back(std::move(item));
    return *items.back();
}

ItemList::iterator ItemList::locate(std::int16_t itemNumber) const {
    if (inNumberOrder) {
        const auto found =
            std::lower_bound(items.begin(), items.end(), itemNumber,
                             [](const std::unique_ptr<ScreenItem>& item, std::int16_t number) {
                                 return item->itemNumber < number;
                             });
        return iterator(found != items.end() && (*found)->itemNumber == itemNumber ? found
                                                                                   : items.end());
    }
    return iterator(std::find_if(items.begin(), items.end(),
                                 [itemNumber](const std::unique_ptr<ScreenItem>& item) {
                                     return item->itemNumber == itemNumber;
                                 }));
}

ScreenItem* ItemList::lookup(std::int16_t itemNumber) const {
    const iterator found = locate(itemNumber);
    return found == end() ? nullptr : &*found;
}

bool ItemList::remove(std::int16_t itemNumber) {
    const iterator found = locate(itemNumber);
    if (found == end())
        return false;
    items.erase(found.base());
    return true;
}

void ItemList::clear() {
    items.clear();
    inNumberOrder = true;
}

} // namespace vude
