#pragma once

#include <functional>
#include <string>

namespace vude {

class LibrarySet;

// Which library a choice is made from.
enum class LibraryPart { Screens, Objects, Events };

struct LibraryChoice {
    std::string chosen;            // the identifier chosen, a customisation by its full ID
    bool librariesChanged = false; // records were renamed, deleted or made while choosing
};

// Lets the user choose an entry of one library under `caption`; false when cancelled. The
// windows answer with the library browser, tests with scripted answers. `choice` tells
// whether the libraries changed, whether or not a choice was made.
bool chooseFromLibrary(LibrarySet& libraries, LibraryPart part, const std::string& caption,
                       LibraryChoice& choice);

using LibraryChoiceHandler = std::function<bool(LibrarySet& libraries, LibraryPart part,
                                                const std::string& caption, LibraryChoice& choice)>;

// Replaces the handler and returns the one it replaces. Without one, every choice is
// cancelled.
LibraryChoiceHandler installLibraryChoiceHandler(LibraryChoiceHandler handler);

} // namespace vude
