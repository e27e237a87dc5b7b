#pragma once

#include "library/LibraryChange.h"
#include "library/LibrarySet.h"
#include "library/ListJournal.h"

#include <string>
#include <string_view>

namespace vude {

// The one way to change the records of the libraries. An edit hands out changeable
// records, adds, removes and renames them, and keeps what it needs to put them back: the
// earlier state of each record at its first change, and each record it takes out, with its
// place. Only the records it touches are copied.
//
// commit() makes the change: it becomes a step of the libraries' history (to undo and redo),
// the libraries become modified and the change listener hears, once, which objects, events
// and screens changed, came or went. An edit that ends without
// commit() puts every record it touched back as it was, so a command that gives up half
// way leaves nothing half done. One edit is open at a time; look-ups between its steps go
// through the libraries' const access, and the records found there are handed to the edit.
class LibraryEdit {
public:
    LibraryEdit(LibrarySet& libraries, std::string name);
    ~LibraryEdit();
    LibraryEdit(const LibraryEdit&) = delete;
    LibraryEdit& operator=(const LibraryEdit&) = delete;

    // The first record with the identifier, changeable; none when there is none.
    LibObject* object(std::string_view id);
    LibEvent* event(std::string_view name);
    LibScreen* screen(std::string_view id);

    // A record of the libraries, found through their const access, made changeable.
    LibObject& change(const LibObject& object) { return objects.change(object); }
    LibEvent& change(const LibEvent& event) { return events.change(event); }
    LibScreen& change(const LibScreen& screen) { return screens.change(screen); }

    // Appends a record to its library and returns it where it now lives.
    LibObject& add(LibObject object) { return objects.add(std::move(object)); }
    LibEvent& add(LibEvent event) { return events.add(std::move(event)); }
    LibScreen& add(LibScreen screen) { return screens.add(std::move(screen)); }

    // Takes the record out of its library. Records that point to it (customisation links)
    // must be changed through this edit too.
    void remove(const LibObject& object) { objects.remove(object); }
    void remove(const LibEvent& event) { events.remove(event); }
    void remove(const LibScreen& screen) { screens.remove(screen); }

    void rename(const LibObject& object, std::string newId) {
        objects.rename(object, std::move(newId));
    }
    void rename(const LibEvent& event, std::string newName) {
        events.rename(event, std::move(newName));
    }
    void rename(const LibScreen& screen, std::string newId) {
        screens.rename(screen, std::move(newId));
    }

    // The libraries edited, for look-ups between the steps.
    LibrarySet& libraries() { return edited; }

    // The change needs the new screen file format, the only one that keeps nested screens,
    // customisations and screens left out of the output: the screen library is written in
    // it from now on. Undone with the edit.
    void useNewScreenFormat();

    // True when no record has been touched yet.
    bool isEmpty() const { return objects.isEmpty() && events.isEmpty() && screens.isEmpty(); }

    // Whether a commit is a step of the history, which marks the libraries modified. Only a
    // repair that makes the records say what the screens showed all along is not.
    enum class Modification { Marked, Unmarked };

    // Makes the change, as the next step of the libraries' history, and tells the listener
    // what it was; an edit that touched no record tells nobody. The edit is finished
    // afterwards.
    void commit(Modification modification = Modification::Marked);

private:
    LibrarySet& edited;
    // No other thread reads the records while the edit is open; declared before the
    // journals, so that it ends after they and the rollback are done with the records.
    BackgroundReading::ChangeScope noReading;
    std::string name;
    ScreenFileFormat formatBefore; // of the screen library, as the edit began
    bool committed = false;
    ListJournal<ObjectList> objects;
    ListJournal<EventList> events;
    ListJournal<ScreenList> screens;
};

} // namespace vude
