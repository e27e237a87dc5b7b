#pragma once

#include "common/BackgroundReading.h"
#include "common/FileSearch.h"
#include "common/LibraryStream.h"
#include "icons/IconLibrary.h"
#include "library/LibEvent.h"
#include "library/LibObject.h"
#include "library/LibScreen.h"
#include "library/LibraryChange.h"
#include "library/LibraryHistory.h"
#include "settings/SettingsStore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vude {

// How a library load may treat the heap. Readying it for a large load (HugePageHeap) makes
// the load faster but leaves glibc's malloc without its dynamic mmap threshold for the rest
// of the process, so only a process that loads once and then ends asks for it; the designer
// runs for hours and leaves the heap as it found it.
enum class LoadHeap { AsFound, ReadyForOneLoad };

// The texts in their order, separated by commas, as the messages list files.
std::string joined(const std::vector<std::string>& texts);

// The library files of `folder` that differ from `known` (their fingerprints by name, as a
// load or save left them): changed, removed, or there now and not then. With their paths.
std::vector<std::string>
libraryFilesChangedSince(const std::string& folder,
                         const std::map<std::string, FileFingerprint>& known);

// The designer's one process-wide object: the settings, the object, event, screen and
// icon libraries with every record in them, and the state shared between the windows.
// Windows keep no library data of their own. The records are read here through const
// access and changed only through a LibraryEdit, which tells the one change listener.
class LibrarySet {
public:
    SettingsStore settings;
    IconLibrary icons;

    const ObjectList& objects() const { return objectList; }
    const EventList& events() const { return eventList; }
    const ScreenList& screens() const { return screenList; }

    bool newFormatOnSave = false;     // write the screen library in the new format next time
    bool screenFileNewFormat = false; // the screen library is known to be in the new format
    ScreenFileFormat screenFileFormat() const { return {newFormatOnSave, screenFileNewFormat}; }
    void setScreenFileFormat(ScreenFileFormat format) {
        newFormatOnSave = format.newFormatOnSave;
        screenFileNewFormat = format.knownNewFormat;
    }
    // A library changed since it was last loaded or saved; the history keeps it up to date.
    bool modified = false;
    // The records differ from the files by a change that no step of the history undoes (a
    // load that dropped duplicates, a save asked for on the command line): modified until
    // the next save.
    bool changedBeyondHistory = false;

    // Every committed edit, to undo and redo.
    LibraryHistory history{*this};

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

    // Items, by screen and item number, whose object or nested screen is gone and which the
    // user chose to keep: a draw asks about each once until the libraries are read again.
    std::set<std::pair<std::string, std::int16_t>> keptMissingItems;

    // The library files that were there but could not be read whole at the last load of
    // the libraries (the icon library keeps its own). Nothing is saved or generated from
    // libraries that were not read whole.
    std::vector<FileReadFailure> unreadLibraryFiles;

    // The library files in the folder of setting LibPath that the last load read or the
    // last save wrote, by name, as they were then: the only files a save may remove, when
    // they are left without records, and what tells a save that another program changed
    // the library since. A file another program put there is never touched.
    std::map<std::string, FileFingerprint> libraryFiles;
    std::string libraryFilesFolder; // the folder of libraryFiles

    // True only for an identifier that a new screen, object or customisation may take:
    // not empty, not "DEFAULT_ID", made of letters, digits, "_" and ":", not starting with
    // a digit, and not the name of any object, event, icon or screen. The identifier of
    // `except`, an object about to be renamed, counts as free.
    bool isNewIdAcceptable(const std::string& id, const LibObject* except = nullptr) const;

    void markModified() {
        changedBeyondHistory = true;
        modified = true;
        notifyStateObserver();
    }

    // Tells the one listener what changed, so that every window shows the records as they
    // now are, once. Windows closing as their screen went, and every redraw, happen there.
    // Edits tell it when they commit; a reload or new settings tell it that everything
    // may have changed.
    void notifyChanged(const LibraryChange& change) const {
        if (changeListener)
            changeListener(change);
        notifyStateObserver();
    }
    using ChangeListener = std::function<void(const LibraryChange&)>;
    // Installs the listener (the screen windows' template) and returns the one it replaces.
    ChangeListener installChangeListener(ChangeListener listener) {
        return std::exchange(changeListener, std::move(listener));
    }

    // The one observer of the libraries' state, told after every change to the records and
    // every change of `modified`, after the change listener: the recovery copy of unsaved
    // changes follows the libraries through it.
    using StateObserver = std::function<void()>;
    void setStateObserver(StateObserver observer) { stateObserver = std::move(observer); }
    void notifyStateObserver() const {
        if (stateObserver)
            stateObserver();
    }

    // Another thread may read the records while this one leaves them alone; every way to
    // change them stops that reading first (LibraryEdit, the history's steps,
    // LibraryFileAccess).
    BackgroundReading backgroundReading;

    // Reads the object and event library, then the screen library, from the folder of
    // setting LibPath; reports each file that is there but could not be read whole, and
    // duplicate objects once at the end, and then marks the libraries modified, so that
    // the next save writes them without the duplicates.
    void loadLibraries(LoadHeap heap = LoadHeap::AsFound);
    // Reads the libraries from the copy of unsaved changes in `copyFolder`, which was
    // made from the library files `originalFiles` of the folder of setting LibPath, and
    // marks them modified: the library files stay as they are until the next save, which
    // asks first if another program changed them since. False, after the messages of the
    // load, when the copy could not be read whole.
    bool loadRecoveredChanges(const std::string& copyFolder,
                              std::map<std::string, FileFingerprint> originalFiles,
                              ScreenFileFormat format);
    // Writes both libraries when they are modified, all files or none. False, after an
    // error message naming the file or record, when the save failed or was refused
    // because the libraries were not read whole; the libraries then stay modified.
    bool saveLibraries();

    // Notes the file in unreadLibraryFiles when it was not read whole; true when it was not.
    bool noteUnreadFile(const LibraryStream& file);
    // Notes the library file `name` the load read, as it was when opened.
    void noteReadFile(const std::string& name, const LibraryStream& file);
    // The library files that another program changed, added or removed since the last
    // load or save, with their paths.
    std::vector<std::string> filesChangedSinceLoad() const;
    // Notes a main library file that is not there while its customisation files
    // `customFiles` are: a library read without it would lose them at the next save.
    void noteMissingMainFile(const std::string& mainPath,
                             const std::vector<NamedFile>& customFiles);
    // True when every library and icon file that was there at the last loads was read whole.
    bool isReadWhole() const;
    // When the libraries were not read whole, tells the user that `refusal` ("The
    // libraries were not saved") because of the files that could not be read, and answers
    // false; otherwise answers true without a word.
    bool allowsWriting(const std::string& refusal) const;

    int objectCount() const { return objectList.count(); }
    int eventCount() const { return eventList.count(); }
    int screenCount() const { return screenList.count(); }

    // Loads the icon library from the folder of setting IcoPath and takes its match mode
    // from setting MatchTarget (1 or 2 as set, anything else 0), and reports each icon
    // file that is there but could not be read whole. A missing main icon file is created
    // empty when `missingFile` says so, as the designer does for a new icon folder.
    void loadIcons(IconLibrary::MissingFile missingFile = IconLibrary::MissingFile::Create);

private:
    friend class LibraryEdit;
    friend struct LibraryFileAccess;

    ObjectList objectList;
    EventList eventList;
    ScreenList screenList;
    ChangeListener changeListener;
    StateObserver stateObserver;

    // Reads the libraries from the library files of `folder`, as loadLibraries.
    void readLibraries(const std::string& folder, LoadHeap heap);
    // Asks whether to save over library files that another program changed since the
    // last load or save; true when none changed or the user says Yes.
    bool confirmReplacingChangedFiles() const;
    // The library files of `folder` that the last load read or the last save wrote.
    std::map<std::string, FileFingerprint> knownFilesOf(const std::string& folder) const;
};

} // namespace vude
