#pragma once

#include "library/LibObject.h"
#include "library/MatrixPoint.h"
#include "library/ScreenItem.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vude {

class LibrarySet;

// The dialogs that work on the libraries themselves: choosing an entry or an icon, and
// editing a placed object or screen. The windows answer them with the designer's dialogs,
// tests with scripted answers; without a handler each is cancelled. Every dialog finds the
// records it works on by identifier, so that nothing it holds goes stale when the
// libraries change under it.

// Which library a choice is made from.
enum class LibraryPart { Screens, Objects, Events };

struct LibraryChoice {
    std::string chosen; // the identifier chosen, a customisation by its full ID
};

// Lets the user choose an entry of one library under `caption`; false when cancelled. What
// the browser renames, deletes or makes on the way, it changes through edits of its own.
bool chooseFromLibrary(LibrarySet& libraries, LibraryPart part, const std::string& caption,
                       LibraryChoice& choice);

// Lets the user choose an icon of the icon library; false when cancelled. `iconName` gets
// the chosen name, which is empty when the remembered icon has gone.
bool chooseIcon(LibrarySet& libraries, std::string& iconName);

// One placed item of a screen, by the screen's identifier and the item's number.
struct PlacedItem {
    std::string screenId;
    std::int16_t itemNumber = -1;
};

// What the object properties dialog shows and gives back. The texts outlive one showing:
// shown again after a rejected OK, a field whose object value is empty keeps what the user
// last typed there.
struct ObjectProperties {
    PlacedItem item;
    // An object being made, which joins the library only once its values are accepted; the
    // dialog shows it rather than the object the item places.
    std::optional<LibObject> newObject;
    // The display priority of the placement: the item's as the dialog opens, for a new
    // object what it was last given.
    std::int32_t priority = PriorityNormal;
    MatrixPoint location;
    std::string idText;
    std::string eventText;
    std::string iconText;
    std::string promptText;
    std::uint8_t areaType = 0; // 1: active area, 0: prompt or text
};

// Shows the properties of the placed object; on OK (true) `properties` holds the user's
// texts and priority, which the opener then applies. Cancel, or Close after Apply, answers
// false; a priority written by Apply stays.
bool editObjectProperties(LibrarySet& libraries, ObjectProperties& properties);

// Shows the properties of a placed screen; OK (true) has written the item's priority.
// The dialog's Open shows the placed screen in a window of its own through
// openScreenWindow while the dialog stays.
bool editScreenProperties(LibrarySet& libraries, const PlacedItem& item);

// Shows the customisations of screen `screenId`'s default screen, where the user adds,
// removes and opens them; an opened screen shows in a window of its own once the dialog
// has closed.
void editCustomisations(LibrarySet& libraries, const std::string& screenId);

struct LibraryDialogHandlers {
    std::function<bool(LibrarySet&, LibraryPart, const std::string& caption, LibraryChoice&)>
        chooseEntry;
    std::function<bool(LibrarySet&, std::string& iconName)> chooseIcon;
    std::function<bool(LibrarySet&, ObjectProperties&)> objectProperties;
    std::function<bool(LibrarySet&, const PlacedItem&)> screenProperties;
    std::function<void(LibrarySet&, const std::string& screenId)> customisations;
};

// Replaces the handlers and returns the ones they replace.
LibraryDialogHandlers installLibraryDialogHandlers(LibraryDialogHandlers handlers);

// Opens a screen window onto what the libraries' pending values say, as File New and
// File Open do once they have set them; false when no window could be opened. The main
// window installs the handler; without one nothing opens.
bool openScreenWindow(LibrarySet& libraries);

using ScreenWindowOpener = std::function<bool(LibrarySet&)>;
ScreenWindowOpener installScreenWindowOpener(ScreenWindowOpener opener);

} // namespace vude
