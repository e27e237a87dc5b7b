#pragma once

#include "common/StagedFile.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace vude {

// Asked by a writer between two records: true when it is to stop there.
using WriteStop = std::function<bool()>;

// The files of one library save. The writers write every file through openCustomFile, into
// a temporary file beside it; commit then puts them all in place together, so that a save
// either replaces the library files as a whole or leaves the folder as it was.
class CustomFileTable {
public:
    enum Kind { ObjectLibrary = 0, ScreenLibrary = 1 };

    // `folder` ends with its separator; file names are appended to it directly.
    // `removable` names the files of the folder that the save may remove when it writes
    // nothing into them: those the libraries were read from or last saved to.
    // `buffering` is that of every file of the save (see StagedFile).
    CustomFileTable(std::string folder, std::set<std::string> removable,
                    StagedFile::Buffering buffering = StagedFile::Buffering::Streamed);

    // The new main file of `kind` (suffix none: "vude_lib.dat", "vude_scr.dat")
    // or of its customisation file for `suffix` ("vude_lib_" + suffix + ".dat"). Returns
    // nullptr, and remembers the refusal for error(), when the suffix would name a file
    // outside the folder; `recordId` names the record in that message.
    StagedFile* openCustomFile(Kind kind, const std::optional<std::string>& suffix,
                               const std::string& recordId);
    // A file of another name that the save writes beside the library files.
    StagedFile* openFile(const std::string& name);

    // Replaces the library files with the files composed, and removes the removable files
    // that this save did not write, all together through a FileReplacement. False, with
    // error() set and ending with `outcome`, when anything failed; the library files are
    // then as they were.
    bool commit(const std::string& outcome = "The libraries were not saved.");

    // The names of the files composed, once committed.
    const std::set<std::string>& written() const { return writtenNames; }

    // The file a record belongs in: the main file for a default definition, the file of
    // its customisation name for a customisation. nullptr as with openCustomFile.
    StagedFile* fileOf(Kind kind, const std::string& recordId);

    const std::string& error() const { return errorText; }
    // Refuses the save with `text` as error(), unless an earlier refusal stands; false.
    bool fail(const std::string& text);
    // Refuses the save because the writer was told to stop; false.
    bool stopped() { return fail("The files were left part way: the writer was stopped."); }

private:
    std::string folder;
    std::set<std::string> removable;
    StagedFile::Buffering buffering;
    std::map<std::string, std::unique_ptr<StagedFile>> files; // by file name
    std::set<std::string> writtenNames;
    std::string errorText;
    // The files fileOf found before, by kind and customisation name ("" for the main
    // file): a save asks for one per record, and most records share a few files.
    std::map<std::string, StagedFile*, std::less<>> found[2];
};

} // namespace vude
