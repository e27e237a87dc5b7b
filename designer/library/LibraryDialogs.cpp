/*
 * Passes each request for a dialog or a screen window to the handler installed for it, so that
 * callers need not know who answers. The dialog handlers are kept as one set and the window opener
 * apart from them, each in a static variable made on first use. An empty handler is tested before
 * the call, as calling an empty std::function throws.
 */
#include "library/LibraryDialogs.h"

#include <utility>

namespace vude {

namespace {

LibraryDialogHandlers& currentHandlers() {
    static LibraryDialogHandlers handlers;
    return handlers;
}

ScreenWindowOpener& currentOpener() {
    static ScreenWindowOpener opener;
    return opener;
}

} // namespace

bool chooseFromLibrary(LibrarySet& libraries, LibraryPart part, const std::string& caption,
                       LibraryChoice& choice) {
    const auto& choose = currentHandlers().chooseEntry;
    return choose && choose(libraries, part, caption, choice);
}

bool chooseIcon(LibrarySet& libraries, std::string& iconName) {
    const auto& choose = currentHandlers().chooseIcon;
    return choose && choose(libraries, iconName);
}

bool editObjectProperties(LibrarySet& libraries, ObjectProperties& properties) {
    const auto& edit = currentHandlers().objectProperties;
    return edit && edit(libraries, properties);
}

bool editScreenProperties(LibrarySet& libraries, const PlacedItem& item) {
    const auto& edit = currentHandlers().screenProperties;
    return edit && edit(libraries, item);
}

// Nothing is returned, so the caller cannot tell whether a dialog was shown.
void editCustomisations(LibrarySet& libraries, const std::string& screenId) {
    if (const auto& edit = currentHandlers().customisations)
        edit(libraries, screenId);
}

// The whole set is replaced: a handler left empty in the new one cancels its dialog. Installing
// the returned set again restores the former state.
LibraryDialogHandlers installLibraryDialogHandlers(LibraryDialogHandlers handlers) {
    return std::exchange(currentHandlers(), std::move(handlers));
}

bool openScreenWindow(LibrarySet& libraries) {
    const ScreenWindowOpener& open = currentOpener();
    return open && open(libraries);
}

ScreenWindowOpener installScreenWindowOpener(ScreenWindowOpener opener) {
    return std::exchange(currentOpener(), std::move(opener));
}

} // namespace vude
