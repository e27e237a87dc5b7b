/*
 * Decides at start-up whether the libraries come from their own files or from a recovery copy left
 * behind. The keeper must follow the library folder first, because the copy is looked up in the
 * folder followed. Each path ends with libraries loaded: from the copy if the user accepts it and
 * it reads whole, otherwise from the library files.
 */
#include "recovery/RecoveryStart.h"

#include "common/LongDateTime.h"
#include "common/MessageBox.h"
#include "library/LibrarySet.h"
#include "recovery/RecoveryKeeper.h"

namespace vude {

namespace {

std::string recoveryQuestion(const RecoveryInfo& copy) {
    std::string question = "Vude did not close normally. Unsaved changes to " + copy.libraryFolder +
                           " from " + longDateTime(QDateTime::fromSecsSinceEpoch(copy.writtenAt)) +
                           " were kept. Recover them?";
    // Compares the files with their fingerprints in the info, so the user hears of outside changes
    // before choosing.
    const std::vector<std::string> changed =
        libraryFilesChangedSince(copy.libraryFolder, copy.originalFiles);
    if (!changed.empty())
        question += "\n\nThe library files " + joined(changed) +
                    " were changed by another program since these changes began; the next "
                    "save asks before it replaces them.";
    return question;
}

// Puts the copy aside and tells where; false when it could not, after saying why.
void declineCopy(const RecoveryFolder& folder, const std::string& why) {
    std::string error;
    // A failure here does not stop the start-up: the caller goes on to load the library files, and
    // the copy stays where it was.
    if (!folder.decline(error)) {
        messageBox("Error: " + error + " The recovery copy was left in " + folder.copyFolder() +
                       ".",
                   MessageError);
        return;
    }
    messageBox(why + " They were put aside in " + folder.declinedFolder() +
                   ", where they stay until the next recovery copy of " + folder.libraryFolder() +
                   " replaces them.",
               MessageInformation);
}

} // namespace

void loadLibrariesAtStart(LibrarySet& libraries, RecoveryKeeper& keeper) {
    // When the folder cannot be followed, for instance because another designer holds its lock, no
    // question is asked and the library files are loaded as usual.
    const std::optional<RecoveryInfo> copy =
        keeper.follow(libraries.settings.getString(Setting::LibPath)) ? keeper.leftCopy()
                                                                      : std::nullopt;
    if (!copy) {
        libraries.loadLibraries();
        return;
    }
    const RecoveryFolder& folder = *keeper.folder();
    if (messageBox(recoveryQuestion(*copy), MessageQuestion) != MessageAnswer::Yes) {
        declineCopy(folder, "The unsaved changes were not recovered.");
        libraries.loadLibraries();
        return;
    }
    if (libraries.loadRecoveredChanges(folder.copyFolder(), copy->originalFiles, copy->format)) {
        // Without this the keeper would take the copy for one left by another designer and move it
        // aside before writing its own.
        keeper.adoptLeftCopy();
        return;
    }
    declineCopy(folder, "The unsaved changes could not be read whole, and the library files were "
                        "loaded instead.");
    libraries.loadLibraries();
}

} // namespace vude
