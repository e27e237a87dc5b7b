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

namespace vude {

namespace {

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
        total += error ? 0 : static_cast<std::size_t>(size);
    }
    return total;
}

} // namespace

void LibrarySet::loadIcons(IconLibrary::MissingFile missingFile) {
    icons.Load(settings.getString(Setting::IcoPath), "im_icons", missingFile);
    for (const FileReadFailure& failure : icons.unreadFiles)
        messageBox(failure.message(), MessageError);
    const int target = settings.getInt(Setting::MatchTarget);
    icons.matchMode = target == 1 || target == 2 ? target : 0;
}

bool LibrarySet::isNewIdAcceptable(const std::string& id) const {
    if (id.empty() || id == "DEFAULT_ID")
        return false;
    if (!std::all_of(id.begin(), id.end(), isIdentifierCharacter))
        return false;
    if (id.front() >= '0' && id.front() <= '9')
        return false;
    return objects.isIdFree(id) && events.isNameFree(id) && icons.IsMissing(id) &&
           screens.isIdFree(id);
}

void LibrarySet::loadLibraries(LoadHeap heap) {
    duplicatesFound = false;
    unreadLibraryFiles.clear();
    libraryFiles.clear();
    const HugePageHeap readiedHeap(heap == LoadHeap::ReadyForOneLoad
                                       ? RecordBytesPerTextByte *
                                             libraryTextBytes(settings.getString(Setting::LibPath))
                                       : 0);
    readObjectEventLibrary(*this);
    readScreenLibrary(*this);
    modified = false;
    for (const FileReadFailure& failure : unreadLibraryFiles)
        messageBox(failure.message(), MessageError);
    if (duplicatesFound) {
        messageBox("WARNING: Duplicate objects have been detected and removed.", MessagePlain);
        markModified();
    }
}

bool LibrarySet::noteUnreadFile(const LibraryStream& file) {
    if (!file.failure())
        return false;
    unreadLibraryFiles.push_back(*file.failure());
    return true;
}

void LibrarySet::noteMissingMainFile(const std::string& mainPath,
                                     const std::vector<NamedFile>& customFiles) {
    if (customFiles.empty())
        return;
    std::string names;
    for (const NamedFile& file : customFiles)
        names += (names.empty() ? "" : ", ") + file.path.substr(nameStartOf(file.path));
    unreadLibraryFiles.push_back(
        {mainPath, "it is missing, while its customisation files " + names + " are there"});
}

bool LibrarySet::isReadWhole() const {
    return unreadLibraryFiles.empty() && icons.unreadFiles.empty();
}

bool LibrarySet::allowsWriting(const std::string& refusal) const {
    if (isReadWhole())
        return true;
    std::string files;
    for (const auto* unread : {&unreadLibraryFiles, &icons.unreadFiles})
        for (const FileReadFailure& failure : *unread)
            files += (files.empty() ? "" : ", ") + failure.path;
    messageBox("Error: " + refusal + ": " + files +
                   " could not be read when the libraries were loaded. Nothing was written.",
               MessageError);
    return false;
}

bool LibrarySet::saveLibraries() {
    if (!modified)
        return true;
    if (!allowsWriting("The libraries were not saved"))
        return false;
    WaitCursor wait;
    CustomFileTable files(settings.getString(Setting::LibPath), libraryFiles);
    if (!writeObjectEventLibrary(*this, files) || !writeScreenLibrary(*this, files) ||
        !files.commit()) {
        messageBox(files.error(), MessageError);
        return false;
    }
    libraryFiles = files.written();
    if (newFormatOnSave)
        screenFileNewFormat = true;
    modified = false;
    return true;
}

} // namespace vude
