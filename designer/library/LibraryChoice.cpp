/*
 * Passes a request for a library choice to the one installed handler, held in a function's static
 * variable.
 */
#include "library/LibraryChoice.h"

#include <utility>

namespace vude {

namespace {

LibraryChoiceHandler& currentHandler() {
    static LibraryChoiceHandler handler;
    return handler;
}

} // namespace

bool chooseFromLibrary(LibrarySet& libraries, LibraryPart part, const std::string& caption,
                       LibraryChoice& choice) {
    // An empty handler counts as false, so it is never called and the choice is cancelled.
    const LibraryChoiceHandler& choose = currentHandler();
    return choose && choose(libraries, part, caption, choice);
}

LibraryChoiceHandler installLibraryChoiceHandler(LibraryChoiceHandler handler) {
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace vude
