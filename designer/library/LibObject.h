#pragma once

#include "library/MatrixPoint.h"
#include "library/RecordList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vude {

class IconLibrary;

// What an object's active region is: an area that raises its event, or one that shows
// its prompt or text.
enum AreaType : std::uint8_t { AreaPromptText = 0, AreaActive = 1 };

// One library object: a named area of a screen with an optional icon, an optional
// active region that raises an event, a dynamic area type and a default prompt.
// Owned by the ObjectList; `customisations` and `parent` only observe. A large library
// holds hundreds of thousands of objects, so the one-byte fields come last, where they
// share the padding of the record.
struct LibObject {
    std::string author;            // login name of whoever last saved the record; empty until then
    std::string id;                // BASE or BASE:CUSTOM; change it only through ObjectList::rename
    std::string iconId;            // empty: no icon
    std::string event;             // empty: none
    std::string defaultPrompt;     // empty: none
    MatrixPoint activeTopLeft;     // relative to the anchor pixel, may be negative
    MatrixPoint activeBottomRight; // inclusive
    std::vector<LibObject*> customisations; // in the order they were added
    LibObject* parent = nullptr;            // a customisation's default definition
    std::uint8_t reserved = 0;
    std::uint8_t hasActiveRegion = 0;
    std::uint8_t areaType = AreaActive;

    // Appends `child`; the caller sets the child's `parent` itself.
    void addCustomisation(LibObject* child);
    // Removes `child`, keeping the others in order; returns how many remain.
    int removeCustomisation(const LibObject* child);

    // Copies the stored definition; author and the customisation links stay.
    void copyFrom(const LibObject& other);

    // The anchor pixel, the active region and the icon as shown for the customisation
    // `customName` ("Default" when the screen has none). The icon library reads the icon's
    // size on the way, which is why it is not const.
    Extent extent(const std::string& customName, IconLibrary& icons) const;
};

using ObjectList = RecordList<LibObject>;

} // namespace vude
