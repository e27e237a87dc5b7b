#pragma once

#include "library/ItemList.h"
#include "library/LibObject.h"
#include "library/MatrixPoint.h"
#include "library/RecordList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vude {

class LibrarySet;
struct LibScreen;

enum ItemKind : std::uint8_t { KindObject = 0, KindScreen = 1 };
enum Priority : std::int32_t { PriorityLow = 0, PriorityNormal = 1, PriorityHigh = 2 };
enum Orientation : std::int32_t { Portrait = 0, Landscape = 1, Automatic = 2 };

// -1 is never an item's number; it means "no item" wherever an item number is expected.
constexpr std::int16_t NoItem = -1;

// One placement inside a screen: a library object (its anchor on `location`) or a
// nested library screen (its top-left pixel on `location`).
struct ScreenItem {
    std::uint8_t kind = KindObject;
    std::string id; // may name a customisation
    MatrixPoint location;
    std::int16_t itemNumber = NoItem; // unique within the screen, set by LibScreen::addItem
    std::int32_t priority = PriorityNormal;
    MatrixPoint extentTopLeft; // computed by computeExtent, relative to `location`
    MatrixPoint extentBottomRight;
    LibScreen* owner = nullptr;

    // Sets the extent from the object or nested screen placed; an item whose object or
    // screen is not in the libraries gets (0, 0) to (0, 0). An empty `customName`
    // counts as "Default".
    void computeExtent(const std::string& customName, LibrarySet& libraries);
};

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
    int removeCustomisation(LibScreen* child);

    // Appends an item with the next item number and returns that number.
    std::int16_t addItem(const std::string& id, MatrixPoint location, std::uint8_t kind,
                         std::int32_t priority);
    // As addItem, for a screen read from the customisation file of `customName`: a nested
    // screen is placed as its customisation `customName`; an object only when `objects`
    // holds that customisation, and otherwise as its default definition.
    std::int16_t addCustomisedItem(const std::string& id, MatrixPoint location, std::uint8_t kind,
                                   std::int32_t priority, const std::string& customName,
                                   const ObjectList& objects);

    ScreenItem* findItem(std::int16_t itemNumber) const;
    // The item before the given one; the last item when the given one is the first or
    // `itemNumber` is NoItem; none when no item has the number or the screen is empty.
    ScreenItem* previousItem(std::int16_t itemNumber) const;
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

} // namespace vude
