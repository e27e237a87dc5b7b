/*
 * Keeps two things in step for each customisation: the screen stored under its full BASE:NAME
 * identifier, and the link to it in the default screen's own list. Both changing functions look up
 * what they need and refuse before they open a LibraryEdit, so a refusal alters nothing. From
 * there on every change goes through that one edit, which ends with commit.
 */
#include "library/ScreenCustomisations.h"

#include "library/CustomisationName.h"
#include "library/Identifier.h"
#include "library/LibraryEdit.h"

namespace vude {

std::vector<std::string> screenCustomisationNames(const LibrarySet& libraries,
                                                  const std::string& defaultId) {
    std::vector<std::string> names;
    if (const LibScreen* screen = libraries.screens().find(defaultId))
        for (const LibScreen* customisation : screen->customisations)
            names.emplace_back(customNameOf(customisation->id));
    return names;
}

bool addScreenCustomisation(LibrarySet& libraries, const std::string& defaultId,
                            const std::string& name) {
    const LibScreen* screen = libraries.screens().find(defaultId);
    // The missing screen is tested first, because the copy below reads through this pointer.
    if (!screen || !acceptCustomisationName(name) ||
        !acceptUnusedCustomisationName("Screen " + defaultId, name,
                                       libraries.screens().find(customisedId(defaultId, name)) !=
                                           nullptr))
        return false;
    LibScreen created;
    created.id = customisedId(defaultId, name);
    created.width = screen->width;
    created.height = screen->height;
    created.orientation = screen->orientation;
    created.fullScreen = screen->fullScreen;
    created.includeInOutput = screen->includeInOutput;
    created.items.reserve(static_cast<std::size_t>(screen->items.count()));
    // The copies get their numbers from addItem, so an item's number in the default screen must
    // not be used to find its copy.
    for (const ScreenItem& item : screen->items)
        created.addItem(item.id, item.location, item.kind, item.priority);
    LibraryEdit edit(libraries, "Add customisation " + name);
    // The default screen's list needs the address of the record in the library, which add returns,
    // and not that of `created`, which is moved from.
    edit.change(*screen).addCustomisation(&edit.add(std::move(created)));
    edit.useNewScreenFormat();
    edit.commit();
    return true;
}

bool removeScreenCustomisation(LibrarySet& libraries, const std::string& defaultId,
                               const std::string& name) {
    const LibScreen* screen = libraries.screens().find(defaultId);
    const std::string fullId = customisedId(defaultId, name);
    const LibScreen* customisation = libraries.screens().find(fullId);
    if (!screen || !customisation)
        return false;
    LibraryEdit edit(libraries, "Remove customisation " + name);
    // Unlinked before the record is removed, so that the default screen keeps no pointer to it.
    edit.change(*screen).removeCustomisation(customisation);
    edit.remove(*customisation);
    for (const LibScreen& placing : libraries.screens()) {
        // The numbers are gathered first because removeItem alters the list being walked. A screen
        // without a match is never passed to change.
        std::vector<std::int16_t> placements;
        for (const ScreenItem& item : placing.items)
            if (item.id == fullId)
                placements.push_back(item.itemNumber);
        for (const std::int16_t itemNumber : placements)
            edit.change(placing).removeItem(itemNumber);
    }
    edit.commit();
    return true;
}

} // namespace vude
