#pragma once

#include <string>
#include <vector>

namespace vude {

// The identifiers of one kind of record that an edit changed, added or removed. A renamed
// record counts as removed under its old identifier and added under its new one.
struct RecordChanges {
    std::vector<std::string> changed;
    std::vector<std::string> added;
    std::vector<std::string> removed;

    bool empty() const { return changed.empty() && added.empty() && removed.empty(); }
    // True when the record with this identifier changed, came or went.
    bool concerns(const std::string& id) const;
};

// What one committed edit did to the libraries, as the windows are told it.
struct LibraryChange {
    std::string name; // what the user did, as "Move BTN_OK"
    RecordChanges objects;
    RecordChanges events;
    RecordChanges screens;
    // The libraries were read again, or their settings changed: every record may differ.
    bool everything = false;

    bool empty() const {
        return !everything && objects.empty() && events.empty() && screens.empty();
    }
    static LibraryChange allRecords(std::string name) {
        LibraryChange change;
        change.name = std::move(name);
        change.everything = true;
        return change;
    }
};

} // namespace vude
