#pragma once

#include "library/LibrarySet.h"

namespace vude {

// The library files' own way to the records: a load fills the lists it reads, and a save
// stamps the author of the records it writes. Everything else changes records through a
// LibraryEdit. Include this only in the readers and writers of the library files.
//
// Each way in first stops any reading of the records on another thread (see
// BackgroundReading), since what is handed out will be changed.
struct LibraryFileAccess {
    static ObjectList& objects(LibrarySet& libraries) {
        libraries.backgroundReading.beforeChange();
        return libraries.objectList;
    }
    static EventList& events(LibrarySet& libraries) {
        libraries.backgroundReading.beforeChange();
        return libraries.eventList;
    }
    static ScreenList& screens(LibrarySet& libraries) {
        libraries.backgroundReading.beforeChange();
        return libraries.screenList;
    }
};

} // namespace vude
