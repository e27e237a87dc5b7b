#pragma once

#include "library/LibrarySet.h"

#include <string>

namespace vude::test {

// Records made in memory, appended to the libraries under their identifiers.

inline LibObject& addObject(LibrarySet& libraries, const std::string& id) {
    LibObject object;
    object.id = id;
    return libraries.objects.append(std::move(object));
}

inline LibScreen& addScreen(LibrarySet& libraries, const std::string& id, int width = 118,
                            int height = 256) {
    LibScreen screen;
    screen.id = id;
    screen.width = width;
    screen.height = height;
    return libraries.screens.append(std::move(screen));
}

} // namespace vude::test
