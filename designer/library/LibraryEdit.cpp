/*
 * Carries out one edit as a transaction over three journals. Look-ups use the const lists, and a
 * found record goes through change(), where its journal takes note of it before the caller alters
 * it. The edit then ends in one of two ways: commit() hands the journals to the history and tells
 * the listener, or the destructor rolls them back.
 */
#include "library/LibraryEdit.h"

namespace vude {

LibraryEdit::LibraryEdit(LibrarySet& libraries, std::string name)
    : edited(libraries), noReading(libraries.backgroundReading), name(std::move(name)),
      formatBefore(libraries.screenFileFormat()), objects(libraries.objectList),
      events(libraries.eventList), screens(libraries.screenList) {}

LibraryEdit::~LibraryEdit() {
    if (committed)
        return;
    // Screens, events, objects: the same order as an undo in the history, and the reverse of its
    // redo.
    screens.rollBack();
    events.rollBack();
    objects.rollBack();
    edited.setScreenFileFormat(formatBefore);
}

void LibraryEdit::useNewScreenFormat() {
    edited.setScreenFileFormat({true, true});
}

LibObject* LibraryEdit::object(std::string_view id) {
    const LibObject* found = edited.objects().find(id);
    return found ? &change(*found) : nullptr;
}

LibEvent* LibraryEdit::event(std::string_view name) {
    const LibEvent* found = name.empty() ? nullptr : edited.events().lookup(name);
    return found ? &change(*found) : nullptr;
}

LibScreen* LibraryEdit::screen(std::string_view id) {
    const LibScreen* found = edited.screens().find(id);
    return found ? &change(*found) : nullptr;
}

void LibraryEdit::commit(Modification modification) {
    // Set before the test for an empty edit, so that the destructor rolls nothing back in either
    // case.
    committed = true;
    if (isEmpty())
        return;
    LibraryChange change;
    change.name = name;
    // The lists of changes are gathered while the journals are still whole, since record() below
    // moves them away.
    change.objects = objects.changes();
    change.events = events.changes();
    change.screens = screens.changes();
    if (modification == Modification::Marked)
        edited.history.record(change, {formatBefore, edited.screenFileFormat()}, std::move(objects),
                              std::move(events), std::move(screens));
    // What moved on to the history is no longer this edit's to roll back.
    objects.forget();
    events.forget();
    screens.forget();
    edited.notifyChanged(change);
}

} // namespace vude
