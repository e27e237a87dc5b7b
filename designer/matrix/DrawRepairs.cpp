/*
 * Puts right in the records what a draw could only show as repaired. Messages and questions come
 * first and their answers are collected, then one edit applies growths, fits, lost icons and the
 * removals agreed to. The commit marks the libraries as modified only if an icon was cleared or an
 * item removed.
 */
#include "matrix/DrawRepairs.h"

#include "common/MessageBox.h"
#include "library/LibraryEdit.h"

#include <vector>

namespace vude {

namespace {

std::string removalQuestion(const DrawRepairs::MissingEntry& entry) {
    if (entry.kind == KindScreen)
        return "Screen " + entry.id + " not present in library. Remove from screen?";
    return "Object " + entry.id + " (used in screen " + entry.screenId +
           ") not present in library. Remove from screen?";
}

} // namespace

void repairRecords(LibrarySet& libraries, const DrawRepairs& repairs) {
    if (repairs.empty())
        return;
    // Everything is told and asked before the edit begins, so that no edit stays open while
    // a message waits for the user.
    for (const DrawRepairs::LostIcon& lost : repairs.lostIcons)
        messageBox("Error: Cannot find icon " + lost.iconId +
                       " in library. Icon has been removed from object.",
                   MessageExclamation);
    // Points into repairs.missing, which is const here, so the entries stay put until the edit
    // uses them.
    std::vector<const DrawRepairs::MissingEntry*> removals;
    for (const DrawRepairs::MissingEntry& entry : repairs.missing) {
        const auto kept = std::make_pair(entry.screenId, entry.itemNumber);
        // An answer of no is stored at once, so a second entry for the same screen and item number
        // in this list is not asked about either.
        if (libraries.keptMissingItems.contains(kept))
            continue;
        if (messageBox(removalQuestion(entry), MessageQuestion) == MessageAnswer::Yes)
            removals.push_back(&entry);
        else
            libraries.keptMissingItems.insert(kept);
    }

    LibraryEdit edit(libraries, "Repair");
    // A record that the edit no longer finds is skipped, here and in the loops below.
    for (const DrawRepairs::Growth& growth : repairs.growths)
        if (LibScreen* screen = edit.screen(growth.screenId)) {
            screen->width = growth.width;
            screen->height = growth.height;
        }
    for (const DrawRepairs::Fit& fit : repairs.fits)
        if (LibScreen* screen = edit.screen(fit.screenId))
            if (ScreenItem* item = screen->findItem(fit.itemNumber))
                item->location = fit.location;
    // Only these change what a save writes beyond what the screens showed all along.
    bool changesData = false;
    for (const DrawRepairs::LostIcon& lost : repairs.lostIcons)
        if (LibObject* object = edit.object(lost.objectId)) {
            object->iconId.clear();
            changesData = true;
        }
    for (const DrawRepairs::MissingEntry* entry : removals)
        if (LibScreen* screen = edit.screen(entry->screenId)) {
            screen->removeItem(entry->itemNumber);
            changesData = true;
        }
    // A draw that found only an item outside its screen commits as Unmarked; one lost icon as well
    // makes it Marked.
    edit.commit(changesData ? LibraryEdit::Modification::Marked
                            : LibraryEdit::Modification::Unmarked);
}

} // namespace vude
