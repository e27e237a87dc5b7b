#include "codegen/SourcePaths.h"

#include "codegen/SourceOutput.h"
#include "common/FileFingerprint.h"
#include "common/FileSearch.h"
#include "common/HiddenNames.h"
#include "settings/SettingsStore.h"

#include <sys/stat.h>
#include <vector>

namespace vude {

namespace {

// Where a file would be written: the file there, if any, and the folder and name it has
// once links are followed, so that two spellings of one new file are found alike.
struct Place {
    std::string path; // as the settings give it
    std::optional<FileId> file;
    std::optional<FileId> folder;
    std::string name;

    explicit Place(const std::string& given) : path(given) {
        const std::string target = replacedFile(given);
        const std::size_t nameStart = nameStartOf(target);
        file = fileIdOf(target);
        folder = fileIdOf(target.substr(0, nameStart));
        name = target.substr(nameStart);
    }

    bool isSameFileAs(const Place& other) const {
        if (file && other.file)
            return file == other.file;
        return folder && folder == other.folder && name == other.name;
    }
};

// The files of a library in one folder, known by the patterns of their names.
class LibraryFiles {
public:
    // `folder` ends with its separator; the names are "PREFIX*.dat".
    LibraryFiles(std::string folder, std::vector<std::string> prefixes)
        : folder(std::move(folder)), prefixes(std::move(prefixes)),
          folderId(fileIdOf(this->folder)) {
        for (const std::string& prefix : this->prefixes)
            for (const std::string& name : findFiles(this->folder, prefix, ".dat"))
                if (const std::optional<FileId> id = fileIdOf(this->folder + name))
                    existing.emplace_back(*id, this->folder + name);
    }

    // The library file that `output` would replace: by its name in the library folder, or
    // by being one of the files there under another name.
    std::optional<std::string> replacedBy(const Place& output) const {
        if (output.folder && output.folder == folderId && matches(output.name))
            return folder + output.name;
        for (const auto& [id, path] : existing)
            if (output.file == id)
                return path;
        return std::nullopt;
    }

private:
    bool matches(const std::string& name) const {
        for (const std::string& prefix : prefixes)
            if (name.size() >= prefix.size() + 4 && name.starts_with(prefix) &&
                name.ends_with(".dat"))
                return true;
        return false;
    }

    std::string folder;
    std::vector<std::string> prefixes;
    std::optional<FileId> folderId;
    std::vector<std::pair<FileId, std::string>> existing;
};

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

std::optional<std::string> SourcePaths::refusal(const SettingsStore& settings) const {
    const LibraryFiles libraries[] = {
        {settings.getString(Setting::LibPath), {"vude_lib", "vude_scr", "vude_grp"}},
        {settings.getString(Setting::IcoPath), {"im_icons"}},
    };
    const std::string nothingWritten = ". Nothing was written.";
    std::vector<Place> places;
    places.reserve(all().size());
    for (const std::string* path : all()) {
        const Place& output = places.emplace_back(*path);
        struct stat status {};
        if (::stat(path->c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            return "Error: The output " + *path + " is not a regular file" + nothingWritten;
        for (const Place& earlier : places)
            if (&earlier != &output && earlier.isSameFileAs(output))
                return "Error: The outputs " + earlier.path + " and " + *path +
                       " are the same file" + nothingWritten;
        for (const LibraryFiles& library : libraries)
            if (const std::optional<std::string> replaced = library.replacedBy(output))
                return "Error: The output " + *path + " would replace the library file " +
                       *replaced + nothingWritten;
    }
    return std::nullopt;
}

} // namespace vude
