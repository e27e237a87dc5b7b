#include "library/LibraryBrowsing.h"

#include "library/Identifier.h"
#include "library/LibrarySet.h"

#include <optional>

namespace vude {

namespace {

// `id` as the new name gives it: "OLD" becomes "NEW", "OLD:X" becomes "NEW:X".
std::optional<std::string> renamed(const std::string& id, const std::string& oldId,
                                   const std::string& newId) {
    if (id == oldId)
        return newId;
    if (id.size() > oldId.size() && id.compare(0, oldId.size(), oldId) == 0 &&
        id[oldId.size()] == ':')
        return newId + id.substr(oldId.size());
    return std::nullopt;
}

bool renameScreen(LibrarySet& libraries, const std::string& oldId, const std::string& newId) {
    bool changed = false;
    LibScreen* renamedScreen = libraries.screens.find(oldId);
    for (LibScreen& screen : libraries.screens) {
        if (&screen == renamedScreen)
            continue;
        for (ScreenItem& item : screen.items)
            if (item.kind == KindScreen)
                if (std::optional<std::string> id = renamed(item.id, oldId, newId)) {
                    item.id = std::move(*id);
                    changed = true;
                }
    }
    if (renamedScreen) {
        libraries.screens.rename(*renamedScreen, newId);
        for (LibScreen* customisation : renamedScreen->customisations) {
            const std::size_t colon = customisation->id.find(':');
            libraries.screens.rename(*customisation,
                                     newId + (colon == std::string::npos
                                                  ? std::string()
                                                  : customisation->id.substr(colon)));
        }
        changed = true;
    }
    return changed;
}

void renameEvent(LibrarySet& libraries, const std::string& oldName, const std::string& newName) {
    for (LibObject& object : libraries.objects)
        if (object.event == oldName)
            object.event = newName;
    libraries.events.remove(oldName);
    libraries.events.append(newName, "");
}

template <typename List> void deleteWithCustomisations(List& list, const std::string& id) {
    auto* record = list.find(id);
    if (!record)
        return;
    // Copies: removing a record destroys it, links and all.
    std::vector<std::string> customisationIds;
    for (const auto* customisation : record->customisations)
        customisationIds.push_back(customisation->id);
    for (const std::string& customisationId : customisationIds)
        list.remove(customisationId);
    if (record->parent)
        record->parent->removeCustomisation(record);
    list.remove(id);
}

} // namespace

BrowserButtons browserButtons(const LibrarySet& libraries, LibraryPart part,
                              const std::string& text, bool hasChildren) {
    switch (part) {
    case LibraryPart::Screens:
        if (!libraries.screens.find(text))
            return {};
        return {true, !isCustomisation(text), true};
    case LibraryPart::Objects:
        if (!libraries.objects.find(text))
            return {};
        return {true, false, true};
    case LibraryPart::Events:
        if (hasChildren)
            return {};
        return {true, true, true};
    }
    return {};
}

bool renameLibraryEntry(LibrarySet& libraries, LibraryPart part, const std::string& oldId,
                        const std::string& newId) {
    bool changed = false;
    if (part == LibraryPart::Screens)
        changed = renameScreen(libraries, oldId, newId);
    else if (part == LibraryPart::Events) {
        renameEvent(libraries, oldId, newId);
        changed = true;
    }
    if (changed)
        libraries.markModified();
    return changed;
}

bool deleteLibraryEntry(LibrarySet& libraries, LibraryPart part, const std::string& id) {
    switch (part) {
    case LibraryPart::Screens:
        deleteWithCustomisations(libraries.screens, id);
        break;
    case LibraryPart::Objects:
        deleteWithCustomisations(libraries.objects, id);
        break;
    case LibraryPart::Events:
        libraries.events.remove(id);
        libraries.markModified();
        return false;
    }
    libraries.markModified();
    return true;
}

} // namespace vude
