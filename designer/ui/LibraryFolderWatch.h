#pragma once

// moc cannot parse the standard <compare> that the fingerprints use; it needs none of it.
#ifndef Q_MOC_RUN
#include "common/FileFingerprint.h"
#endif

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vude {

class LibrarySet;

// Notices when another program changes the library files or the icon library (version
// control, a colleague's designer, a script) and brings the designer up to date. Library
// files changed while nothing is modified are read again; with changes not saved, the user
// is asked once, when the designer is next active, whether to read them again and give the
// changes up. Changed icon files are read again. What the designer saves itself changes
// nothing here: the library files are compared with what the last load or save left.
//
// Nothing is read again under an open dialog or a pressed mouse button: that waits until
// the dialog has closed and the button is up.
class LibraryFolderWatch : public QObject {
    Q_OBJECT

public:
    // `reread` is told, after the libraries or the icons were read again, what to say in the
    // status bar; the windows are then brought up to date.
    LibraryFolderWatch(LibrarySet& libraries, std::function<void(const QString&)> reread,
                       QObject* parent = nullptr);

    // Watches the folders that the settings name now, taking the icon files as they stand
    // as read. Called after the settings may have changed the folders.
    void watchFolders();

private:
    using FileStates = std::map<std::string, std::optional<FileFingerprint>>;

    void changeSeen();
    void check();
    void checkIcons();
    void checkLibraries();
    void rereadLibraries();
    void watchPaths();
    FileStates iconFiles() const;

    LibrarySet& libraries;
    std::function<void(const QString&)> reread;
    QFileSystemWatcher watcher;
    // Gathers a burst of changes (a checkout, a save through a temporary file) into one check.
    QTimer settle;
    FileStates iconFilesRead;
    // The changed library files as they stood when the user chose to keep the changes: the
    // question is not asked again until they change once more.
    FileStates keptOver;
    bool askWhenActive = false;
};

} // namespace vude
