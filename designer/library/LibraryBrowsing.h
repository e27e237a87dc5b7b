#pragma once

#include "library/LibraryDialogs.h"

#include <string>

namespace vude {

class LibraryEdit;
class LibrarySet;

// What the library browser offers for the node it has selected.
struct BrowserButtons {
    bool select = false;
    bool rename = false;
    bool remove = false;
};

// Screens: a screen of that identifier can be chosen and deleted, and renamed unless it is
// a customisation. Objects: an object can be chosen and deleted, never renamed. Events: any
// node without children (every event; groups with entries have children) can be chosen,
// renamed and deleted.
BrowserButtons browserButtons(const LibrarySet& libraries, LibraryPart part,
                              const std::string& text, bool hasChildren);

// Renames screen `oldId` to `newId`, which the caller has checked: its customisations and
// every placement of it, or of its customisations, in the other screens take the new name.
// Events: the objects that raise the event follow it, and the renamed event moves to the
// end of the list. One edit; true when anything was renamed.
bool renameLibraryEntry(LibrarySet& libraries, LibraryPart part, const std::string& oldId,
                        const std::string& newId);

// Adds event `name`, which the caller has checked, at the end of the events, as one edit.
void addLibraryEvent(LibrarySet& libraries, const std::string& name);

// Deletes the screen or object `id` with its customisations, and takes it from its default
// definition's customisations when it is one; or the event `id`. Placements and objects
// that refer to it keep their references. As one edit of its own, or as part of `edit`.
void deleteLibraryEntry(LibrarySet& libraries, LibraryPart part, const std::string& id);
void deleteLibraryEntry(LibraryEdit& edit, LibraryPart part, const std::string& id);

} // namespace vude
