#pragma once

#include "library/LibraryDialogs.h"

#include <cstdint>
#include <string>

namespace vude {

class IconLibrary;
class LibrarySet;
struct LibObject;
struct ScreenItem;

// Editing the properties of a placed object: the library definition of the object (its
// identifier, event, prompt, icon and dynamic area type) and the display priority of the
// one placement. Everything is found again by identifier at each step, so that a dialog
// that renames or deletes records in between leaves nothing stale behind.

// The item, found by its screen's identifier and its number; none when either has gone.
const ScreenItem* findPlacedItem(const LibrarySet& libraries, const PlacedItem& placed);

// The library object the item places; none when the item has gone, places a screen, or
// names an object that is not in the library.
const LibObject* findPlacedObject(const LibrarySet& libraries, const PlacedItem& placed);

// Gives the placement a display priority, as one edit; false, with nothing written, when
// the item has gone.
bool setPlacedPriority(LibrarySet& libraries, const PlacedItem& placed, std::int32_t priority);

// A customisation shows its icon from the icon set of its own name: when it has an active
// region and an icon that can be read, its region becomes the area of that bitmap. Answers
// whether the region was reset.
bool fitRegionToCustomisedIcon(IconLibrary& icons, LibObject& object);

struct AppliedObjectProperties {
    bool accepted = false; // the values were written; false leaves every record as it was
    // The object became a customisation whose active region was reset to its icon as that
    // customisation shows it, so the editing window's matrix must be drawn again.
    bool regionReset = false;
};

// Writes the dialog's texts, with every blank turned into "_", to the object that the
// item places, and gives the item (only this one) the new identifier and the priority, as
// one edit. Refused, before
// any change, when the identifier is not acceptable as a new one (the object's own identifier does
// not count as taken), silently; and when it names a customisation whose default definition does
// not exist, after the message "Error: Invalid parent: BASE does not exist.". A customisation is
// linked to its new default definition and unlinked from its old one. Refused without a word when
// the item or its object has gone.
AppliedObjectProperties applyObjectProperties(LibrarySet& libraries,
                                              const ObjectProperties& properties);

// The New Object and Paste Copy tools: shows the properties dialog for `created`, an object
// that is not in the library, to be placed at `location` on screen `screenId`, again while
// its values are refused, until they are accepted or the dialog is cancelled. Accepted,
// the object with those values joins the library, placed on the screen (grown to hold it
// when it must be), as one edit; answers the new item's number. NoItem, with nothing
// changed, when cancelled or when the screen has gone.
std::int16_t addNamedObject(LibrarySet& libraries, const std::string& screenId,
                            const LibObject& created, MatrixPoint location);

// How the Properties command on a placed object ended. Whatever it changed, it changed
// through edits, which the windows hear of from the change listener.
enum class ObjectPropertiesOutcome {
    NotShown,  // the item or its object is not there
    Cancelled, // a priority set with Apply stays
    Accepted,
};

// The Properties command on a placed object: shows the object properties dialog and
// applies what it gives back, showing it again while the values are refused, until they
// are accepted or the dialog is cancelled.
ObjectPropertiesOutcome editPlacedObject(LibrarySet& libraries, const PlacedItem& placed);

} // namespace vude
