#include "cli/Vudegen.h"

#include "cli/VudegenOptions.h"
#include "codegen/SourceCheck.h"
#include "codegen/WriteSource.h"
#include "common/FileReplacement.h"
#include "common/FileSearch.h"
#include "common/MessageBox.h"
#include "library/LibrarySet.h"
#include "review/RenderAll.h"
#include "review/RenderComparison.h"
#include "review/ScreenPictures.h"
#include "settings/Profile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>

namespace vude {

namespace {

// Sends every message to standard error while it lives; questions get the answer of the
// options, printed after them.
class ConsoleMessages {
public:
    ConsoleMessages(std::ostream& err, bool answerYes)
        : previous(installMessageHandler([&err, answerYes](const std::string& text, int kind) {
              err << text << "\n";
              if (!isQuestion(kind))
                  return MessageAnswer::Ok;
              err << (answerYes ? "Answer: Yes\n" : "Answer: No\n");
              return answerYes ? MessageAnswer::Yes : MessageAnswer::No;
          })) {}
    ~ConsoleMessages() { installMessageHandler(std::move(previous)); }
    ConsoleMessages(const ConsoleMessages&) = delete;
    ConsoleMessages& operator=(const ConsoleMessages&) = delete;

private:
    MessageHandler previous;
};

bool isFolderSetting(int index) {
    return index >= Setting::LibPath && index <= Setting::EvtOutPath;
}

// File names are appended to a folder setting directly, so a folder named without its
// final separator would have them glued to its own name, as the settings dialog prevents.
std::string asFolder(const std::string& value) {
    std::error_code ignored;
    if (!value.empty() && !value.ends_with('/') && std::filesystem::is_directory(value, ignored))
        return value + '/';
    return value;
}

// Applies the --set options; the usage error when a key is unknown or a number is not one.
std::optional<std::string> applySettings(const VudegenOptions& options, SettingsStore& settings) {
    for (const auto& [key, value] : options.settings) {
        const int index = settings.indexOfKey(key);
        if (index < 0)
            return "there is no setting \"" + key + "\"";
        if (settings.entry(index)->kind == SettingsStore::Kind::String) {
            settings.setString(index, isFolderSetting(index) ? asFolder(value) : value);
            continue;
        }
        std::int32_t number = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        if (error != std::errc() || end != value.data() + value.size())
            return "the setting " + key + " takes a whole number, not \"" + value + "\"";
        settings.setInt(index, number);
    }
    return std::nullopt;
}

// Draws the screen as a new screen window would and writes the matrix as a picture; false,
// after a message, when the screen cannot be shown or the file written.
bool renderScreen(LibrarySet& libraries, const std::string& screenId, const PictureOptions& options,
                  const std::string& file) {
    PixelMatrix matrix(libraries);
    const std::optional<QImage> picture =
        drawScreenPicture(matrix, screenId, options, DrawnFor::Window);
    if (!picture)
        return false;
    const QByteArray bytes = encodePicture(*picture, options.format);
    if (replaceFile(file,
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return true;
    messageBox(std::string(options.format == PictureFormat::Bmp
                               ? "Error: Could not write the bitmap "
                               : "Error: Could not write the picture ") +
                   file + ".",
               MessageError);
    return false;
}

int reportComparison(const RenderComparison& comparison, std::ostream& out) {
    for (const RenderComparison::Changed& changed : comparison.changed) {
        const QRect& box = changed.difference.box;
        out << "Differs: " << changed.file << ": " << changed.difference.pixels << " pixels from ("
            << box.left() << ", " << box.top() << ") to (" << box.right() << ", " << box.bottom()
            << ")\n";
    }
    for (const std::string& added : comparison.added)
        out << "New: " << added << "\n";
    for (const std::string& gone : comparison.gone)
        out << "Gone: " << gone << "\n";
    if (comparison.matches()) {
        out << "The pictures match the baseline.\n";
        return VudegenSuccess;
    }
    return VudegenOutOfDate;
}

int reportCheck(const SourceCheck& check, std::ostream& out) {
    for (const std::string& path : check.missing)
        out << "Missing: " << path << "\n";
    for (const std::string& path : check.differing)
        out << "Out of date: " << path << "\n";
    if (check.isCurrent()) {
        out << "The generated files are up to date.\n";
        return VudegenSuccess;
    }
    return VudegenOutOfDate;
}

} // namespace

int runVudegen(const VudegenOptions& options, Profile& userProfile, std::ostream& out,
               std::ostream& err) {
    LibrarySet libraries;
    if (options.useProfile) {
        // The store writes to its profile only when saved, which a run never does; it
        // is let go of once read all the same.
        libraries.settings.setProfile(&userProfile);
        libraries.settings.load();
        libraries.settings.setProfile(nullptr);
    }
    if (const std::optional<std::string> error = applySettings(options, libraries.settings)) {
        err << "vudegen: " << *error << "\n";
        return VudegenUsageError;
    }

    const ConsoleMessages messages(err, options.answerYes);
    const std::string libraryFolder = libraries.settings.getString(Setting::LibPath);
    std::error_code ignored;
    if (!std::filesystem::is_directory(libraryFolder, ignored)) {
        err << "Error: The library folder " << libraryFolder << " does not exist.\n";
        return VudegenFailed;
    }
    // A tool in a build script writes only what its action says: not even the empty icon
    // file that the designer makes for a new icon folder.
    libraries.loadIcons(IconLibrary::MissingFile::LeaveAlone);
    if (findFiles(libraryFolder, "vude_", ".dat", EntryKinds::All).empty())
        err << "Warning: no library files in " << libraryFolder << "\n";
    libraries.loadLibraries(LoadHeap::ReadyForOneLoad);
    // Whatever the action, a run over libraries that were not read whole would act on
    // part of them; the messages have said which files.
    if (!libraries.isReadWhole())
        return VudegenFailed;

    if (options.save) {
        libraries.markModified();
        if (!libraries.saveLibraries())
            return VudegenFailed;
    }
    if (options.writesSource()) {
        const std::optional<std::string> completion = writeSource(libraries, false);
        if (!completion)
            return VudegenFailed;
        out << *completion << "\n";
    }
    for (const auto& [screenId, file] : options.renders) {
        if (!renderScreen(libraries, screenId, options.pictureOptionsFor(file), file))
            return VudegenFailed;
    }
    if (!options.renderAllFolder.empty() &&
        !renderAllScreens(libraries, options.pictureOptions(), options.renderAllFolder))
        return VudegenFailed;
    int status = VudegenSuccess;
    if (!options.baselineFolder.empty()) {
        const std::optional<RenderComparison> comparison = compareRenders(
            libraries, options.pictureOptions(), options.baselineFolder, options.differenceFolder);
        if (!comparison)
            return VudegenFailed;
        status = reportComparison(*comparison, out);
    }
    if (options.check) {
        const SourceCheck check = checkSource(libraries);
        if (check.failedStage != 0) {
            err << stageFailure(check.failedStage) << "\n";
            return VudegenFailed;
        }
        status = std::max(status, reportCheck(check, out));
    }
    return status;
}

} // namespace vude
