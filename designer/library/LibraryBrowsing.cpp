/*
 * Carries out what the library browser offers: it tells which buttons a node allows, and renames,
 * adds and deletes entries. The changes go through a LibraryEdit, which the helpers fill and the
 * public functions that create one commit, so that a rename and all the references that follow it
 * form one edit. The deleteLibraryEntry that is given an edit leaves the commit to its caller.
 */
#include "library/LibraryBrowsing.h"

#include "library/Identifier.h"
#include "library/LibraryEdit.h"

#include <optional>

namespace vude {

namespace {

// `id` as the new name gives it: "OLD" becomes "NEW", "OLD:X" becomes "NEW:X".
std::optional<std::string> renamed(const std::string& id, const std::string& oldId,
                                   const std::string& newId) {
    if (id == oldId)
        return newId;
    // Renaming MAIN to MENU turns MAIN:DE into MENU:DE but leaves MAINLY alone, as no colon
    // follows the old name there. The size test comes first, so that the character read after the
    // prefix exists.
    if (id.size() > oldId.size() && id.compare(0, oldId.size(), oldId) == 0 &&
        id[oldId.size()] == ':')
        return newId + id.substr(oldId.size());
    return std::nullopt;
}

// Placements are rewritten even when no screen `oldId` exists, since they may name a screen that
// is gone; that too counts as a change.
bool renameScreen(LibraryEdit& edit, const std::string& oldId, const std::string& newId) {
    bool changed = false;
    const ScreenList& screens = edit.libraries().screens();
    const LibScreen* renamedScreen = screens.find(oldId);
    for (const LibScreen& screen : screens) {
        // Placements inside the renamed screen itself stay as they are; its customisations are
        // visited like other screens.
        if (&screen == renamedScreen)
            continue;
        for (const ScreenItem& item : screen.items)
            if (item.kind == KindScreen)
                if (std::optional<std::string> id = renamed(item.id, oldId, newId)) {
                    // The loop sees const items, so the one to write is found again by its number
                    // in the record that the edit gives out for change.
                    edit.change(screen).findItem(item.itemNumber)->id = std::move(*id);
                    changed = true;
                }
    }
    if (renamedScreen) {
        edit.rename(*renamedScreen, newId);
        // The record is read again after its own rename, so this relies on the rename leaving it
        // in place. Each customisation keeps its part from the colon on: OLD:DE becomes NEW:DE.
        for (const LibScreen* customisation : renamedScreen->customisations) {
            const std::size_t colon = customisation->id.find(':');
            edit.rename(*customisation,
                        newId + (colon == std::string::npos ? std::string()
                                                            : customisation->id.substr(colon)));
        }
        changed = true;
    }
    return changed;
}

// The event is replaced rather than renamed, so the new one starts with an empty author. It is
// added even when no event `oldName` was found.
void renameEvent(LibraryEdit& edit, const std::string& oldName, const std::string& newName) {
    for (const LibObject& object : edit.libraries().objects())
        if (object.event == oldName)
            edit.change(object).event = newName;
    if (const LibEvent* event = edit.libraries().events().lookup(oldName))
        edit.remove(*event);
    edit.add(LibEvent{newName, ""});
}

template <typename Record>
void deleteWithCustomisations(LibraryEdit& edit, const RecordList<Record>& list,
                              const std::string& id) {
    const Record* record = list.find(id);
    if (!record)
        return;
    // A copy: the customisations go one by one.
    const std::vector<Record*> customisations = record->customisations;
    for (const Record* customisation : customisations)
        edit.remove(*customisation);
    // The default definition lets go of the record while the pointer still names it; removing the
    // record first would leave a dangling entry among the customisations.
    if (record->parent)
        edit.change(*record->parent).removeCustomisation(record);
    edit.remove(*record);
}

} // namespace

BrowserButtons browserButtons(const LibrarySet& libraries, LibraryPart part,
                              const std::string& text, bool hasChildren) {
    switch (part) {
    case LibraryPart::Screens:
        // A node whose text is no screen's identifier gets no buttons at all.
        if (!libraries.screens().find(text))
            return {};
        return {true, !isCustomisation(text), true};
    case LibraryPart::Objects:
        if (!libraries.objects().find(text))
            return {};
        return {true, false, true};
    case LibraryPart::Events:
        if (hasChildren)
            return {};
        return {true, true, true};
    }
    return {};
}

// Objects match neither branch: the edit is committed with nothing in it and the answer is false.
bool renameLibraryEntry(LibrarySet& libraries, LibraryPart part, const std::string& oldId,
                        const std::string& newId) {
    LibraryEdit edit(libraries, "Rename " + oldId + " to " + newId);
    bool changed = false;
    if (part == LibraryPart::Screens)
        changed = renameScreen(edit, oldId, newId);
    else if (part == LibraryPart::Events) {
        renameEvent(edit, oldId, newId);
        changed = true;
    }
    // Committed whether or not anything changed.
    edit.commit();
    return changed;
}

void addLibraryEvent(LibrarySet& libraries, const std::string& name) {
    LibraryEdit edit(libraries, "New event " + name);
    edit.add(LibEvent{name, ""});
    edit.commit();
}

// An `id` that is not found adds nothing to the edit.
void deleteLibraryEntry(LibraryEdit& edit, LibraryPart part, const std::string& id) {
    LibrarySet& libraries = edit.libraries();
    switch (part) {
    case LibraryPart::Screens:
        deleteWithCustomisations(edit, libraries.screens(), id);
        break;
    case LibraryPart::Objects:
        deleteWithCustomisations(edit, libraries.objects(), id);
        break;
    case LibraryPart::Events:
        if (const LibEvent* event = libraries.events().lookup(id))
            edit.remove(*event);
        break;
    }
}

void deleteLibraryEntry(LibrarySet& libraries, LibraryPart part, const std::string& id) {
    LibraryEdit edit(libraries, "Delete " + id);
    deleteLibraryEntry(edit, part, id);
    edit.commit();
}

} // namespace vude
