/*
 * Loads, checks and saves the libraries, keeping fingerprints of the library files so that a save
 * can tell when another program touched them. A load resets the earlier notes, reads objects and
 * events before screens, and gathers failures in unreadLibraryFiles; while that list or the icon
 * library's own holds an entry, allowsWriting() refuses the save. A save passes that check, then
 * compares fingerprints and may ask the user, then writes through a CustomFileTable. Only after
 * its commit are the fingerprints renewed and the history told.
 */
#include "library/LibrarySet.h"

#include "common/FileSearch.h"
#include "common/HiddenNames.h"
#include "common/HugePageHeap.h"
#include "common/MessageBox.h"
#include "common/WaitCursor.h"
#include "library/CustomFileTable.h"
#include "library/ObjectLibraryFile.h"
#include "library/ScreenLibraryFile.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace vude {

namespace {

// Compares plain ASCII ranges, so the locale plays no part and accented letters are refused.
bool isIdentifierCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':';
}

// The records read from a library take a few times the bytes of their text; events, with
// the shortest lines, take the most.
constexpr std::size_t RecordBytesPerTextByte = 4;

std::size_t libraryTextBytes(const std::string& folder) {
    std::size_t total = 0;
    for (const std::string& name : findFiles(folder, "vude_", ".dat")) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(folder + name, error);
        // On an error file_size returns the largest uintmax_t, which would wrap the total, so such
        // a file counts as 0 bytes.
        total += error ? 0 : static_cast<std::size_t>(size);
    }
    return total;
}

} // namespace

std::string joined(const std::vector<std::string>& texts) {
    std::string list;
    // The list is empty only before the first text, so "a" and "b" give "a, b" with no leading
    // comma.
    for (const std::string& text : texts)
        list += (list.empty() ? "" : ", ") + text;
    return list;
}

void LibrarySet::loadIcons(IconLibrary::MissingFile missingFile) {
    icons.Load(settings.getString(Setting::IcoPath), "im_icons", missingFile);
    for (const FileReadFailure& failure : icons.unreadFiles)
        messageBox(failure.message(), MessageError);
    const int target = settings.getInt(Setting::MatchTarget);
    icons.matchMode = target == 1 || target == 2 ? target : 0;
}

bool LibrarySet::isNewIdAcceptable(const std::string& id, const LibObject* except) const {
    if (id.empty() || id == "DEFAULT_ID")
        return false;
    if (!std::all_of(id.begin(), id.end(), isIdentifierCharacter))
        return false;
    // front() needs a character to read, which the test for an empty identifier above ensures.
    // "A9" passes here and "9A" does not.
    if (id.front() >= '0' && id.front() <= '9')
        return false;
    // The holder is compared with `except` by address, so the caller must pass the record in the
    // list itself, not a copy of it.
    const LibObject* holder = objectList.find(id);
    return (!holder || holder == except) && eventList.isNameFree(id) && icons.IsMissing(id) &&
           screenList.isIdFree(id);
}

void LibrarySet::loadLibraries(LoadHeap heap) {
    readLibraries(settings.getString(Setting::LibPath), heap);
}

bool LibrarySet::loadRecoveredChanges(const std::string& copyFolder,
                                      std::map<std::string, FileFingerprint> originalFiles,
                                      ScreenFileFormat format) {
    readLibraries(copyFolder, LoadHeap::AsFound);
    if (!unreadLibraryFiles.empty())
        return false;
    // The library files are as the changes found them; the next save writes them.
    libraryFilesFolder = settings.getString(Setting::LibPath);
    // The load has just noted the copy's folder and files. Both are replaced by the originals, so
    // that the next save compares the real library files with what the changes were based on.
    libraryFiles = std::move(originalFiles);
    setScreenFileFormat(format);
    // Must follow readLibraries(), which clears changedBeyondHistory and leaves the libraries
    // unmodified unless it dropped duplicates.
    markModified();
    return true;
}

void LibrarySet::readLibraries(const std::string& folder, LoadHeap heap) {
    duplicatesFound = false;
    keptMissingItems.clear();
    unreadLibraryFiles.clear();
    libraryFiles.clear();
    libraryFilesFolder = folder;
    // Lives to the end of the function, so it spans both reads. With 10 MB of library text it is
    // given 40 MB; with AsFound it is given 0 and the files are not even measured.
    const HugePageHeap readiedHeap(
        heap == LoadHeap::ReadyForOneLoad ? RecordBytesPerTextByte * libraryTextBytes(folder) : 0);
    readObjectEventLibrary(*this, folder);
    readScreenLibrary(*this, folder);
    // Cleared before forgetAll(), which works out `modified` from this flag and the emptied
    // history.
    changedBeyondHistory = false;
    history.forgetAll();
    for (const FileReadFailure& failure : unreadLibraryFiles)
        messageBox(failure.message(), MessageError);
    if (duplicatesFound) {
        messageBox("WARNING: Duplicate objects have been detected and removed.", MessagePlain);
        // Comes after forgetAll(), which would otherwise set `modified` back to false.
        markModified();
    }
}

bool LibrarySet::noteUnreadFile(const LibraryStream& file) {
    if (!file.failure())
        return false;
    unreadLibraryFiles.push_back(*file.failure());
    return true;
}

void LibrarySet::noteReadFile(const std::string& name, const LibraryStream& file) {
    if (file.fingerprint())
        libraryFiles.insert_or_assign(name, *file.fingerprint());
}

std::vector<std::string> LibrarySet::filesChangedSinceLoad() const {
    const std::string folder = settings.getString(Setting::LibPath);
    return libraryFilesChangedSince(folder, knownFilesOf(folder));
}

// Works in two passes: known files whose fingerprint differs, then files of the two sets that are
// not known but yield a fingerprint. Names in `known` are relative to the folder, so the folder's
// length is cut from each path before the look-up.
std::vector<std::string>
libraryFilesChangedSince(const std::string& folder,
                         const std::map<std::string, FileFingerprint>& known) {
    std::vector<std::string> changed;
    // An optional without a value is unequal to every fingerprint, so a known file that no longer
    // yields one counts as changed.
    for (const auto& [name, fingerprint] : known)
        if (fingerprintOf(folder + name) != fingerprint)
            changed.push_back(folder + name);
    // Files the load would read now that it did not read then.
    for (const char* base : {"vude_lib", "vude_scr"})
        for (const std::string& path : fileSetPaths(folder, base))
            if (!known.contains(path.substr(folder.size())) && fingerprintOf(path))
                changed.push_back(path);
    return changed;
}

std::map<std::string, FileFingerprint> LibrarySet::knownFilesOf(const std::string& folder) const {
    // Fingerprints hold for one folder only. If LibPath has changed since the load, nothing is
    // known of the new folder: library files found there count as changed, so a save asks first,
    // and none of them is removable.
    return folder == libraryFilesFolder ? libraryFiles : std::map<std::string, FileFingerprint>();
}

bool LibrarySet::confirmReplacingChangedFiles() const {
    const std::vector<std::string> changed = filesChangedSinceLoad();
    if (changed.empty())
        return true;
    return messageBox("The library files " + joined(changed) +
                          " were changed by another program since they were loaded. Save anyway "
                          "and replace them?",
                      MessageQuestionDefaultNo) == MessageAnswer::Yes;
}

void LibrarySet::noteMissingMainFile(const std::string& mainPath,
                                     const std::vector<NamedFile>& customFiles) {
    // With no customisation files either, there is nothing to lose: the missing file is not noted
    // and does not block a save.
    if (customFiles.empty())
        return;
    std::vector<std::string> names;
    for (const NamedFile& file : customFiles)
        names.push_back(file.path.substr(nameStartOf(file.path)));
    // Noted like a file that failed to read, so isReadWhole() turns false and saving is refused.
    unreadLibraryFiles.push_back(
        {mainPath, "it is missing, while its customisation files " + joined(names) + " are there"});
}

bool LibrarySet::isReadWhole() const {
    return unreadLibraryFiles.empty() && icons.unreadFiles.empty();
}

bool LibrarySet::allowsWriting(const std::string& refusal) const {
    if (isReadWhole())
        return true;
    std::vector<std::string> files;
    for (const auto* unread : {&unreadLibraryFiles, &icons.unreadFiles})
        for (const FileReadFailure& failure : *unread)
            files.push_back(failure.path);
    messageBox("Error: " + refusal + ": " + joined(files) +
                   " could not be read when the libraries were loaded. Nothing was written.",
               MessageError);
    return false;
}

bool LibrarySet::saveLibraries() {
    if (!modified)
        return true;
    if (!allowsWriting("The libraries were not saved"))
        return false;
    if (!confirmReplacingChangedFiles())
        return false;
    WaitCursor wait;
    const std::string folder = settings.getString(Setting::LibPath);
    std::set<std::string> removable;
    // Only the names matter here; the fingerprints were already compared when the user was asked.
    for (const auto& [name, fingerprint] : knownFilesOf(folder))
        removable.insert(name);
    CustomFileTable files(folder, std::move(removable));
    // Authors are stamped before the writers run, so that the files carry them.
    stampObjectEventAuthors(*this);
    stampScreenAuthors(*this);
    // The tests stop at the first failure, so commit() is reached only when both writers have
    // succeeded.
    if (!writeObjectEventLibrary(*this, files) ||
        !writeScreenLibrary(*this, newFormatOnSave, files) || !files.commit()) {
        messageBox(files.error(), MessageError);
        return false;
    }
    // Rebuilt from the files just written, so a file this save did not write is no longer known.
    // Without the new fingerprints the next save would take our own writing for another program's.
    libraryFiles.clear();
    libraryFilesFolder = folder;
    for (const std::string& name : files.written())
        if (const std::optional<FileFingerprint> fingerprint = fingerprintOf(folder + name))
            libraryFiles.emplace(name, *fingerprint);
    if (newFormatOnSave)
        screenFileNewFormat = true;
    // Comes last because it notifies the state observer, which then finds the fingerprints and the
    // format flag already up to date.
    history.markSaved();
    return true;
}

} // namespace vude
