#include "library/LibraryEdit.h"

namespace vude {

LibraryEdit::LibraryEdit(LibrarySet& libraries, std::string name)
    : edited(libraries), name(std::move(name)), objects(libraries.objectList),
      events(libraries.eventList), screens(libraries.screenList) {}

LibraryEdit::~LibraryEdit() {
    screens.rollBack();
    events.rollBack();
    objects.rollBack();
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
    if (isEmpty())
        return;
    LibraryChange change;
    change.name = name;
    change.objects = objects.changes();
    change.events = events.changes();
    change.screens = screens.changes();
    objects.forget();
    events.forget();
    screens.forget();
    if (modification == Modification::Marked)
        edited.markModified();
    edited.notifyChanged(change);
}

} // namespace vude
