/*
 * Turns the libraries into the six generated files, which appear together or not at all. The order
 * in writeSource matters: permission, the optional save, the check of the paths, then
 * runSourceStages into a DiskOutput that is committed last. A refused path, a failed stage and a
 * failed commit each leave their text in `failure`, which is shown at one place near the end.
 */
#include "codegen/WriteSource.h"

#include "codegen/EventObjectTables.h"
#include "codegen/GeneratedNames.h"
#include "codegen/ScreenTables.h"
#include "codegen/SourceOutput.h"
#include "common/MessageBox.h"
#include "common/WaitCursor.h"
#include "library/LibrarySet.h"

namespace vude {

int runSourceStages(const LibrarySet& libraries, const SourcePaths& paths, SourceOutput& output) {
    GeneratedNames names(libraries);
    if (!WriteEventTable(libraries, paths.events, output, names))
        return 1;
    if (!WriteObjectTables(libraries, paths.objectLabels, paths.objectData, output, names))
        return 2;
    if (!WriteScreenTables(libraries, paths.screenLabels, paths.screenAddresses,
                           paths.screenVariables, output, names))
        return 3;
    return 0;
}

std::string stageFailure(int stage) {
    return "Error: Source generation failed at stage " + std::to_string(stage) + ".";
}

std::optional<std::string> writeSource(LibrarySet& libraries, bool saveFirst) {
    // Headers made from part of a library would compile into firmware that lacks the rest.
    if (!libraries.allowsWriting("No source was generated"))
        return std::nullopt;
    std::optional<std::string> failure;
    bool settingsSaved = true;
    {
        // The block closes before the message box opens, so `busy` and `files` are gone by then.
        const WaitCursor busy;
        if (saveFirst) {
            // A failed save has told the user why; generating from libraries that are not
            // on disk would make headers that no saved library matches.
            if (!libraries.saveLibraries())
                return std::nullopt;
            // A failure here does not stop the run; it only adds the warning to the final text.
            // Without `saveFirst` the flag stays true.
            settingsSaved = libraries.settings.save();
        }
        const SourcePaths paths = SourcePaths::fromSettings(libraries.settings);
        if (const std::optional<std::string> refusal = paths.refusal(libraries.settings)) {
            failure = *refusal;
        } else {
            DiskOutput files;
            const int failedStage = runSourceStages(libraries, paths, files);
            // If stage 2 fails, the event table has already gone to `files`, but commit is skipped
            // and the user reads "failed at stage 2".
            if (failedStage != 0)
                failure = stageFailure(failedStage);
            else if (!files.commit())
                failure = files.failure()->message("The generated files were left as they were.");
        }
    }
    if (failure) {
        messageBox(*failure, MessageError);
        return std::nullopt;
    }
    if (!settingsSaved)
        return std::string(SourceGenerationComplete) +
               "\nWarning: The settings could not be written to the profile.";
    return SourceGenerationComplete;
}

} // namespace vude
