#pragma once

#include "common/IndexedList.h"

#include <string>

namespace vude {

// One event that an object's active region can raise.
struct LibEvent {
    std::string name; // change it only through EventList::rename
    std::string author;
};

// The events in insertion order, with the operations the library keeps for them.
class EventList : public IndexedList<LibEvent, std::string, &LibEvent::name> {
public:
    using IndexedList::append;
    LibEvent& append(const std::string& name, const std::string& author) {
        return IndexedList::append(LibEvent{name, author});
    }
    bool isNameFree(const std::string& name) const { return !contains(name); }
};

} // namespace vude
