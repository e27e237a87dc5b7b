#include "codegen/WriteSource.h"

#include "codegen/EventObjectTables.h"
#include "codegen/ScreenTables.h"
#include "codegen/SourceOutput.h"
#include "common/MessageBox.h"
#include "common/WaitCursor.h"
#include "library/LibrarySet.h"

#include <sys/stat.h>

namespace vude {

namespace {

// Gives an existing output the owner's write permission, which stands for the read-only
// attribute here, keeping its other permissions. A file that is not there is left
// alone, and a failure is not reported: the stage that cannot open the file reports it.
void makeWritable(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        (status.st_mode & S_IWUSR) == 0)
        ::chmod(path.c_str(), (status.st_mode & 07777) | S_IWUSR);
}

} // namespace

SourcePaths SourcePaths::fromSettings(const SettingsStore& settings) {
    const std::string objectFolder = settings.getString(Setting::ObjOutPath);
    return {
        settings.getString(Setting::EvtOutPath) + settings.getString(Setting::fileEvents),
        objectFolder + settings.getString(Setting::fileObjEnu),
        objectFolder + settings.getString(Setting::fileObjVar),
        objectFolder + settings.getString(Setting::fileScrEnu),
        objectFolder + settings.getString(Setting::fileScrAdr),
        objectFolder + settings.getString(Setting::fileScrVar),
    };
}

std::array<const std::string*, 6> SourcePaths::all() const {
    return {&events, &objectLabels, &objectData, &screenLabels, &screenAddresses, &screenVariables};
}

int runSourceStages(const LibrarySet& libraries, const SourcePaths& paths, SourceOutput& output) {
    if (!WriteEventTable(libraries, paths.events, output))
        return 1;
    if (!WriteObjectTables(libraries, paths.objectLabels, paths.objectData, output))
        return 2;
    if (!WriteScreenTables(libraries, paths.screenLabels, paths.screenAddresses,
                           paths.screenVariables, output))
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
    int failedStage = 0;
    bool settingsSaved = true;
    {
        const WaitCursor busy;
        if (saveFirst) {
            // A failed save has told the user why; generating from libraries that are not
            // on disk would make headers that no saved library matches.
            if (!libraries.saveLibraries())
                return std::nullopt;
            settingsSaved = libraries.settings.save();
        }
        const SourcePaths paths = SourcePaths::fromSettings(libraries.settings);
        for (const std::string* path : paths.all())
            makeWritable(*path);
        DiskOutput files;
        failedStage = runSourceStages(libraries, paths, files);
    }
    if (failedStage != 0) {
        messageBox(stageFailure(failedStage), MessageError);
        return std::nullopt;
    }
    if (!settingsSaved)
        return std::string(SourceGenerationComplete) +
               "\nWarning: The settings could not be written to the profile.";
    return SourceGenerationComplete;
}

} // namespace vude
