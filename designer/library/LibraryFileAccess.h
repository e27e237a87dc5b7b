#pragma once

#include "library/LibrarySet.h"

namespace vude {

// The library files' own way to the records: a load fills the lists it reads, and a save
// stamps the author of the records it writes. Everything else changes records through a
// LibraryEdit. Include this only in the readers and writers of the library files.
struct LibraryFileAccess {
    static ObjectList& objects(LibrarySet& libraries) { return libraries.objectList; }
    static EventList& events(LibrarySet& libraries) { return libraries.eventList; }
    static ScreenList& screens(LibrarySet& libraries) { return libraries.screenList; }
};

} // namespace vude
