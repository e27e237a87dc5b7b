#include "library/CustomFileTable.h"

#include "common/FileSearch.h"
#include "common/WriteAll.h"
#include "library/Identifier.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vude {

namespace {

const char* baseName(CustomFileTable::Kind kind) {
    return kind == CustomFileTable::ScreenLibrary ? "vude_scr" : "vude_lib";
}

// A customisation name becomes part of a file name; one that holds a path separator
// could make the save create or remove files elsewhere.
bool staysInFolder(const std::string& suffix) {
    return suffix.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string systemError() {
    return std::strerror(errno);
}

} // namespace

CustomFileTable::CustomFileTable(std::string folder) : folder(std::move(folder)) {}

std::string* CustomFileTable::openCustomFile(Kind kind, const std::optional<std::string>& suffix,
                                             const std::string& recordId) {
    if (suffix && !staysInFolder(*suffix)) {
        fail("Error: The customisation name of " + recordId +
             " would put a library file outside the library folder. The libraries were not "
             "saved.");
        return nullptr;
    }
    kinds.insert(kind);
    return &files[baseName(kind) + (suffix ? "_" + *suffix : std::string()) + ".dat"];
}

std::string* CustomFileTable::fileOf(Kind kind, const std::string& recordId) {
    if (!isCustomisation(recordId))
        return openCustomFile(kind, std::nullopt, recordId);
    return openCustomFile(kind, std::string(customNameOf(recordId)), recordId);
}

bool CustomFileTable::commit() {
    if (!errorText.empty())
        return false;
    std::map<std::string, std::string> temporaries; // file name -> temporary path
    const bool written = writeFiles(temporaries);
    for (const auto& [name, temporary] : temporaries) {
        if (written && ::rename(temporary.c_str(), (folder + name).c_str()) != 0 &&
            errorText.empty())
            fail("Error: Could not replace " + folder + name + ": " + systemError() +
                 ". The libraries were not saved.");
        ::unlink(temporary.c_str()); // gone already when the rename worked
    }
    return errorText.empty() && removeStaleFiles();
}

bool CustomFileTable::writeFiles(std::map<std::string, std::string>& temporaries) {
    std::vector<std::string> inPlace;
    for (const auto& [name, text] : files) {
        const std::string target = folder + name;
        struct stat existing {};
        const bool exists = ::stat(target.c_str(), &existing) == 0;
        if (exists && !S_ISREG(existing.st_mode)) {
            inPlace.push_back(name);
            continue;
        }
        // The new file beside the old one, so that the rename stays within one file system.
        const std::string temporary =
            folder + "." + name + "." + std::to_string(::getpid()) + ".saving";
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (descriptor < 0)
            return failToWrite(target);
        temporaries[name] = temporary;
        // A replaced file keeps its permissions, with the owner's write permission added
        // (the file is no longer read-only).
        if (exists)
            ::fchmod(descriptor, (existing.st_mode & 07777) | S_IWUSR);
        if (!writeAndClose(descriptor, text, true))
            return failToWrite(target);
    }
    for (const std::string& name : inPlace) {
        const std::string target = folder + name;
        const int descriptor = ::open(target.c_str(), O_WRONLY | O_TRUNC);
        if (descriptor < 0 || !writeAndClose(descriptor, files[name], false))
            return failToWrite(target);
    }
    return true;
}

bool CustomFileTable::removeStaleFiles() {
    for (const Kind kind : kinds) {
        for (const std::string& name : findFiles(folder, baseName(kind), ".dat")) {
            if (files.count(name) == 0 && ::unlink((folder + name).c_str()) != 0)
                return fail("Error: Could not remove the old library file " + folder + name + ": " +
                            systemError() + ".");
        }
    }
    return true;
}

bool CustomFileTable::failToWrite(const std::string& path) {
    return fail("Error: Could not write " + path + ": " + systemError() +
                ". The libraries were not saved.");
}

bool CustomFileTable::fail(const std::string& text) {
    if (errorText.empty())
        errorText = text;
    return false;
}

} // namespace vude
