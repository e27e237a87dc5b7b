#pragma once

#include "library/LibrarySet.h"

#include <memory>
#include <string>

namespace vude::test {

// Records made in memory, appended to the libraries under their identifiers.

inline LibObject& addObject(LibrarySet& libraries, const std::string& id) {
    auto object = std::make_unique<LibObject>();
    object->id = id;
    return libraries.objects.append(std::move(object));
}

inline LibScreen& addScreen(LibrarySet& libraries, const std::string& id, int width = 118,
                            int height = 256) {
    auto screen = std::make_unique<LibScreen>();
    screen->id = id;
    screen->width = width;
    screen->height = height;
    return libraries.screens.append(std::move(screen));
}

} // namespace vude::test
