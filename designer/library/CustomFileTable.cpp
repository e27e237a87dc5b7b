/*
 * Collects the output of one save in staged files, keyed by file name, and hands them over
 * together at commit. fileOf chooses the file for a record and remembers it, while openCustomFile
 * checks the suffix before openFile creates or reuses the staged file. The first refusal is kept
 * in errorText and blocks the commit.
 */
#include "library/CustomFileTable.h"

#include "common/FileReplacement.h"
#include "library/Identifier.h"

namespace vude {

namespace {

const char* baseName(CustomFileTable::Kind kind) {
    return kind == CustomFileTable::ScreenLibrary ? "vude_scr" : "vude_lib";
}

// A customisation name becomes part of a file name; one that holds a path separator
// could make the save create or remove files elsewhere.
bool staysInFolder(const std::string& suffix) {
    // The explicit length 3 keeps the NUL in the searched set; without it the string would end
    // after the backslash.
    return suffix.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

} // namespace

CustomFileTable::CustomFileTable(std::string folder, std::set<std::string> removable,
                                 StagedFile::Buffering buffering)
    : folder(std::move(folder)), removable(std::move(removable)), buffering(buffering) {}

StagedFile* CustomFileTable::openCustomFile(Kind kind, const std::optional<std::string>& suffix,
                                            const std::string& recordId) {
    if (suffix && !staysInFolder(*suffix)) {
        fail("Error: The customisation name of " + recordId +
             " would put a library file outside the library folder. The libraries were not "
             "saved.");
        return nullptr;
    }
    return openFile(baseName(kind) + (suffix ? "_" + *suffix : std::string()) + ".dat");
}

StagedFile* CustomFileTable::openFile(const std::string& name) {
    // A name asked for twice yields the same staged file, so later records are added to it. The
    // table owns the file until commit moves it out, so callers must not use the pointer after
    // that.
    std::unique_ptr<StagedFile>& file = files[name];
    if (!file)
        file = std::make_unique<StagedFile>(folder + name, buffering);
    return file.get();
}

StagedFile* CustomFileTable::fileOf(Kind kind, const std::string& recordId) {
    const std::string_view customName = customNameOf(recordId);
    auto& foundOfKind = found[kind];
    const auto known = foundOfKind.find(customName);
    if (known != foundOfKind.end())
        return known->second;
    StagedFile* file = isCustomisation(recordId)
                           ? openCustomFile(kind, std::string(customName), recordId)
                           : openCustomFile(kind, std::nullopt, recordId);
    // A refusal is not remembered here, so the next record with that name is checked again.
    if (file)
        foundOfKind.emplace(customName, file);
    return file;
}

bool CustomFileTable::commit(const std::string& outcome) {
    if (!errorText.empty())
        return false;
    FileReplacement replacement;
    std::set<std::string> names;
    for (auto& [name, file] : files) {
        replacement.replace(std::move(file));
        names.insert(name);
    }
    // With vude_lib.dat and vude_lib_A.dat removable and only the first composed, the second is
    // removed, so its old records do not return at the next read.
    for (const std::string& name : removable)
        if (names.count(name) == 0)
            replacement.remove(folder + name);
    files.clear();
    if (!replacement.commit())
        return fail(replacement.failure()->message(outcome));
    writtenNames = std::move(names);
    return true;
}

bool CustomFileTable::fail(const std::string& text) {
    if (errorText.empty())
        errorText = text;
    return false;
}

} // namespace vude
