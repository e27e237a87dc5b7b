#pragma once

#include <optional>
#include <string>

namespace vude {

class CustomFileTable;
class LibrarySet;
class LibraryStream;
struct LibObject;

// The object and event library: "vude_lib.dat" in the folder of setting LibPath, with
// one file "vude_lib_NAME.dat" of object customisations per customisation name.

// Replaces the object and event lists with the contents of the library files. Missing
// files leave the lists empty; duplicates and orphan customisations are reported; a file
// that is there but not read whole is noted with LibrarySet::noteUnreadFile.
void readObjectEventLibrary(LibrarySet& libraries);

// Reads the object and event blocks of one open file; `custom` is the customisation name
// of a customisation file, none for the main file.
void readObjectEventFile(LibrarySet& libraries, LibraryStream& file,
                         const std::optional<std::string>& custom);

// Composes every object and event into the files of `files`. Records without an author
// are stamped with the login name. False when a customisation name would put a file
// outside the folder (files.error() tells which record).
bool writeObjectEventLibrary(LibrarySet& libraries, CustomFileTable& files);

// One object block as it stands in a file, the blank line before it included. False when a
// line of it would be too long to read back as one line.
[[nodiscard]] bool writeObjectBlock(const LibObject& object, std::string& text);

} // namespace vude
