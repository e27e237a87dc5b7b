#pragma once

#include "icons/IconLibrary.h"
#include "library/LibEvent.h"
#include "library/LibObject.h"
#include "library/LibScreen.h"
#include "settings/SettingsStore.h"

#include <cstdint>
#include <string>

namespace vude {

// The designer's one process-wide object: the settings, the object, event, screen and
// icon libraries with every record in them, and the state shared between the windows.
// Windows keep no library data of their own; every edit goes into these records and
// is followed by markModified.
class LibrarySet {
public:
    SettingsStore settings;
    ObjectList objects;
    EventList events;
    ScreenList screens;
    IconLibrary icons;

    bool newFormatOnSave = false;     // write the screen library in the new format next time
    bool screenFileNewFormat = false; // the screen library is known to be in the new format
    bool modified = false;            // a library changed since it was last loaded or saved

    std::string clipboardId; // the item last copied; empty: nothing copied
    std::uint8_t clipboardKind = KindObject;

    // What the next screen window shows: a new screen made from these values, or the
    // library screen `pendingScreenId`. Read once by the window when it is built.
    bool pendingNew = false;
    std::uint8_t pendingFullScreen = 1;
    std::uint8_t pendingIncludeInOutput = 1;
    std::int32_t pendingHeight = 0;
    std::int32_t pendingWidth = 0;
    std::string pendingScreenId;

    bool duplicatesFound = false; // an object identifier occurred twice in the last load

    // True only for an identifier that a new screen, object or customisation may take:
    // not empty, not "DEFAULT_ID", made of letters, digits, "_" and ":", not starting with
    // a digit, and not the name of any object, event, icon or screen.
    bool isNewIdAcceptable(const std::string& id) const;

    void markModified() { modified = true; }

    // Reads the object and event library, then the screen library, from the folder of
    // setting LibPath; reports duplicate objects once at the end and then marks the
    // libraries modified, so that the next save writes them without the duplicates.
    void loadLibraries();
    // Writes both libraries when they are modified, all files or none. False, after an
    // error message naming the file or record, when the save failed; the libraries then
    // stay modified.
    bool saveLibraries();

    int objectCount() const { return objects.count(); }
    int eventCount() const { return events.count(); }
    int screenCount() const { return screens.count(); }

    // Loads the icon library from the folder of setting IcoPath and takes its match mode
    // from setting MatchTarget (1 or 2 as set, anything else 0). A failed load keeps the
    // icons there were.
    void loadIcons();
};

} // namespace vude
