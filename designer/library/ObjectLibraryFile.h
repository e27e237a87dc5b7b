#pragma once

#include "library/CustomFileTable.h"

#include <optional>
#include <string>

namespace vude {

class LibrarySet;
class LibraryStream;
struct LibObject;

// The object and event library: "vude_lib.dat" in the library folder, with
// one file "vude_lib_NAME.dat" of object customisations per customisation name.

// Replaces the object and event lists with the contents of the library files in `folder`
// (ending with its separator). Missing files leave the lists empty; duplicates and orphan
// customisations are reported; a file that is there but not read whole is noted with
// LibrarySet::noteUnreadFile.
void readObjectEventLibrary(LibrarySet& libraries, const std::string& folder);

// Reads the object and event blocks of one open file; `custom` is the customisation name
// of a customisation file, none for the main file.
void readObjectEventFile(LibrarySet& libraries, LibraryStream& file,
                         const std::optional<std::string>& custom);

// Gives every object and event without an author the login name, as a save does before
// it writes them.
void stampObjectEventAuthors(LibrarySet& libraries);

// Composes every object and event into the files of `files`, as they stand. False when a
// customisation name would put a file outside the folder (files.error() tells which
// record), or when `stop` answered true between two records.
bool writeObjectEventLibrary(const LibrarySet& libraries, CustomFileTable& files,
                             const WriteStop& stop = {});

// One object block as it stands in a file, the blank line before it included. False when a
// line of it would be too long to read back as one line.
[[nodiscard]] bool writeObjectBlock(const LibObject& object, std::string& text);

} // namespace vude
