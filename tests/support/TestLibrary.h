#pragma once

#include "library/LibraryFileAccess.h"

#include <string>

namespace vude::test {

// The records of `libraries` as a load fills them, changeable, for arranging what a test
// starts from: changes made here are not edits, and no window hears of them.
inline ObjectList& objectsOf(LibrarySet& libraries) {
    return LibraryFileAccess::objects(libraries);
}
inline EventList& eventsOf(LibrarySet& libraries) {
    return LibraryFileAccess::events(libraries);
}
inline ScreenList& screensOf(LibrarySet& libraries) {
    return LibraryFileAccess::screens(libraries);
}

// Records made in memory, appended to the libraries under their identifiers.

inline LibObject& addObject(LibrarySet& libraries, const std::string& id) {
    LibObject object;
    object.id = id;
    return objectsOf(libraries).append(std::move(object));
}

inline LibScreen& addScreen(LibrarySet& libraries, const std::string& id, int width = 118,
                            int height = 256) {
    LibScreen screen;
    screen.id = id;
    screen.width = width;
    screen.height = height;
    return screensOf(libraries).append(std::move(screen));
}

// Screens S0 to S(depth - 1), each of which places the next one twice, the last placing
// object DOT twice: no screen includes itself, but S0 flattens into 2^depth placements.
inline void addDoublingScreens(LibrarySet& libraries, int depth) {
    addObject(libraries, "DOT");
    for (int level = 0; level < depth; ++level) {
        LibScreen& screen = addScreen(libraries, "S" + std::to_string(level), 8, 8);
        const bool isLast = level + 1 == depth;
        for (int copy = 0; copy < 2; ++copy)
            screen.addItem(isLast ? "DOT" : "S" + std::to_string(level + 1), {copy, copy},
                           isLast ? KindObject : KindScreen, PriorityNormal);
    }
}

} // namespace vude::test
