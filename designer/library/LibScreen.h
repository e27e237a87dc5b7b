#pragma once

#include "library/ItemList.h"
#include "library/LibObject.h"
#include "library/MatrixPoint.h"
#include "library/RecordList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vude {

enum Orientation : std::int32_t { Portrait = 0, Landscape = 1, Automatic = 2 };

// One screen of the device. Owned by the ScreenList; owns its items.
struct LibScreen {
    // The placed objects and nested screens in the order they were added. Read it
    // freely; add and remove items only through the operations below.
    ItemList items;
    std::int16_t nextItemNumber = 1; // never reused while the screen lives
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t orientation = Portrait;
    std::string id; // BASE or BASE:CUSTOM; change it only through ScreenList::rename
    std::string author;
    std::uint8_t fullScreen = 1;
    std::uint8_t includeInOutput = 1;
    std::vector<LibScreen*> customisations; // in the order they were added
    LibScreen* parent = nullptr;            // a customisation's default definition

    // Appends `child` and makes this screen its parent.
    void addCustomisation(LibScreen* child);
    // Removes `child`, keeping the others in order; returns how many remain.
    int removeCustomisation(const LibScreen* child);

    // Appends an item with the next item number and returns that number.
    std::int16_t addItem(const std::string& id, MatrixPoint location, std::uint8_t kind,
                         std::int32_t priority);
    // As addItem, for a screen read from the customisation file of `customName`: a nested
    // screen is placed as its customisation `customName`; an object only when `objects`
    // holds that customisation, and otherwise as its default definition.
    std::int16_t addCustomisedItem(const std::string& id, MatrixPoint location, std::uint8_t kind,
                                   std::int32_t priority, const std::string& customName,
                                   const ObjectList& objects);

    ScreenItem* findItem(std::int16_t itemNumber) { return items.lookup(itemNumber); }
    const ScreenItem* findItem(std::int16_t itemNumber) const { return items.lookup(itemNumber); }
    // The item before the given one; the last item when the given one is the first or
    // `itemNumber` is NoItem; none when no item has the number or the screen is empty.
    const ScreenItem* previousItem(std::int16_t itemNumber) const;
    // Destroys the item; nothing happens when there is none.
    void removeItem(std::int16_t itemNumber);
    void removeAllItems();

    // Pixels are numbered row by row, in unsigned arithmetic: a screen less than one
    // pixel wide reads every index as a column of row 0.
    std::uint32_t indexOf(std::int32_t x, std::int32_t y) const;
    MatrixPoint pointOf(std::uint32_t index) const;

private:
    std::int16_t takeItemNumber();
};

using ScreenList = RecordList<LibScreen>;

// The message for a screen placed inside itself, directly or through other screens: the
// library allows it, but neither drawing nor generating source can follow it.
std::string screenIncludesItself(const std::string& screenId);

} // namespace vude
