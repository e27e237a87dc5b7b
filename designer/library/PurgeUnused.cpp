#include "library/PurgeUnused.h"

#include "library/LibraryBrowsing.h"
#include "library/LibraryEdit.h"

#include <string_view>
#include <unordered_set>

namespace vude {

namespace {

// Each set is built in one walk over the records that refer, so that telling whether an
// entry is used takes one look-up however large the library grows. The views point into
// the records, which outlive the set.
using UsedSet = std::unordered_set<std::string_view>;

UsedSet placedObjectIds(const LibrarySet& libraries) {
    UsedSet used;
    used.reserve(static_cast<std::size_t>(libraries.objectCount()));
    for (const LibScreen& screen : libraries.screens())
        for (const ScreenItem& item : screen.items)
            if (item.kind == KindObject)
                used.insert(item.id);
    return used;
}

UsedSet raisedEvents(const LibrarySet& libraries) {
    UsedSet used;
    used.reserve(static_cast<std::size_t>(libraries.objectCount()));
    for (const LibObject& object : libraries.objects())
        used.insert(object.event);
    return used;
}

} // namespace

std::vector<std::string> unusedEntries(const LibrarySet& libraries, PurgeMode mode) {
    std::vector<std::string> unused;
    if (mode == PurgeMode::Objects) {
        const UsedSet placed = placedObjectIds(libraries);
        for (const LibObject& object : libraries.objects())
            if (placed.count(object.id) == 0)
                unused.push_back(object.id);
    } else {
        const UsedSet raised = raisedEvents(libraries);
        for (const LibEvent& event : libraries.events())
            if (raised.count(event.name) == 0)
                unused.push_back(event.name);
    }
    return unused;
}

void purgeEntries(LibrarySet& libraries, PurgeMode mode, const std::vector<std::string>& ids) {
    const LibraryPart part =
        mode == PurgeMode::Objects ? LibraryPart::Objects : LibraryPart::Events;
    LibraryEdit edit(libraries, "Purge " + std::to_string(ids.size()) +
                                    (mode == PurgeMode::Objects ? " objects" : " events"));
    for (const std::string& id : ids)
        deleteLibraryEntry(edit, part, id);
    edit.commit();
}

} // namespace vude
