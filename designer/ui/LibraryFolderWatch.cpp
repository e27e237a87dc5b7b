/*
 * Turns file system notifications into rereads of the icons and libraries. A notification only
 * starts the settle timer; when it runs out, the check compares fingerprints, rereads or asks, and
 * then renews the list of watched paths. The notification itself is never taken as proof of a
 * change. What was last read, what the user chose to keep and whether a question is still waiting
 * carry over from one check to the next.
 */
#include "ui/LibraryFolderWatch.h"

#include "common/FileSearch.h"
#include "common/MessageBox.h"
#include "library/LibrarySet.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QSet>

namespace vude {

namespace {

// Long enough for a program that writes a file in several steps to finish, short enough to
// feel immediate.
constexpr int SettleMilliseconds = 300;

QString watchedPath(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

// The folder that a path setting (which ends with its separator) names.
std::string folderOf(const std::string& setting) {
    // "icons/" becomes "icons", while "/" alone stays the root folder; an empty setting means the
    // current folder.
    if (setting.size() > 1 && setting.back() == '/')
        return setting.substr(0, setting.size() - 1);
    return setting.empty() ? "." : setting;
}

// Another window may be in the middle of something that holds on to the libraries.
bool userIsBusy() {
    return QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr ||
           QGuiApplication::mouseButtons() != Qt::NoButton;
}

} // namespace

LibraryFolderWatch::LibraryFolderWatch(LibrarySet& libraries,
                                       std::function<void(const QString&)> reread,
                                       QObject* parent)
    : QObject(parent), libraries(libraries), reread(std::move(reread)) {
    settle.setSingleShot(true);
    settle.setInterval(SettleMilliseconds);
    connect(&settle, &QTimer::timeout, this, &LibraryFolderWatch::check);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this,
            &LibraryFolderWatch::changeSeen);
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, &LibraryFolderWatch::changeSeen);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // Going through the timer puts a waiting question behind the same busy test as a
                // file change.
                if (state == Qt::ApplicationActive && askWhenActive)
                    settle.start();
            });
    watchFolders();
}

void LibraryFolderWatch::watchFolders() {
    iconFilesRead = iconFiles();
    watchPaths();
}

void LibraryFolderWatch::changeSeen() {
    // Starting a running timer begins its 300 ms again, so the check follows the last change of a
    // burst, not the first.
    settle.start();
}

void LibraryFolderWatch::check() {
    if (userIsBusy()) {
        // Tries again every 300 ms until the user is free, so the change is not lost.
        settle.start();
        return;
    }
    checkIcons();
    checkLibraries();
    // A file replaced by a rename is a new file to watch.
    watchPaths();
}

void LibraryFolderWatch::checkIcons() {
    FileStates now = iconFiles();
    // A file added or removed changes the map's keys, a rewritten one its fingerprint; anything
    // else in the folder leaves the maps equal.
    if (now == iconFilesRead)
        return;
    // These fingerprints were taken before the icons are read, so a write during the reading shows
    // up as a difference at the next check.
    iconFilesRead = std::move(now);
    libraries.loadIcons();
    reread(tr("The icon library was changed by another program and has been read again."));
}

void LibraryFolderWatch::checkLibraries() {
    const std::vector<std::string> changed = libraries.filesChangedSinceLoad();
    askWhenActive = false;
    if (changed.empty()) {
        // With nothing changed on disk, an earlier "No" has no more to answer for.
        keptOver.clear();
        return;
    }
    if (!libraries.modified) {
        rereadLibraries();
        return;
    }
    // Taken before the question is put, so that a file changed again while it is open differs from
    // what the user answered about.
    FileStates now;
    for (const std::string& path : changed)
        now.emplace(path, fingerprintOf(path));
    // After a "No" about one file, a change to a second makes the maps differ, and the question
    // comes again.
    if (now == keptOver)
        return;
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        askWhenActive = true;
        return;
    }
    if (messageBox("The library files were changed by another program. Reload them and lose "
                   "your changes?",
                   MessageQuestionDefaultNo) == MessageAnswer::Yes)
        rereadLibraries();
    else
        keptOver = std::move(now);
}

void LibraryFolderWatch::rereadLibraries() {
    keptOver.clear();
    libraries.loadLibraries();
    reread(tr("The library files were changed by another program and have been read again."));
}

void LibraryFolderWatch::watchPaths() {
    const std::string libraryFolder = libraries.settings.getString(Setting::LibPath);
    const std::string iconFolder = libraries.settings.getString(Setting::IcoPath);
    QSet<QString> wanted;
    for (const std::string& folder : {libraryFolder, iconFolder})
        wanted.insert(watchedPath(folderOf(folder)));
    // The files are watched as well as their folders, since a folder's watch reports entries that
    // come and go, not writes into an existing file.
    for (const char* base : {"vude_lib", "vude_scr"})
        for (const std::string& path : fileSetPaths(libraryFolder, base))
            wanted.insert(watchedPath(path));
    for (const auto& [path, state] : iconFilesRead)
        wanted.insert(watchedPath(path));

    const QStringList watched = watcher.files() + watcher.directories();
    QStringList gone;
    for (const QString& path : watched)
        if (!wanted.contains(path))
            gone.append(path);
    if (!gone.isEmpty())
        watcher.removePaths(gone);
    QStringList added;
    // A file that is missing now is picked up by a later check, once its folder reports it.
    for (const QString& path : wanted)
        if (!watched.contains(path) && QFile::exists(path))
            added.append(path);
    if (!added.isEmpty())
        watcher.addPaths(added);
}

LibraryFolderWatch::FileStates LibraryFolderWatch::iconFiles() const {
    FileStates states;
    for (const std::string& path :
         fileSetPaths(libraries.settings.getString(Setting::IcoPath), "im_icons"))
        states.emplace(path, fingerprintOf(path));
    return states;
}

} // namespace vude
