#pragma once

#include "library/CustomFileTable.h"

#include <optional>
#include <string>

namespace vude {

class LibrarySet;
class LibraryStream;
struct LibScreen;

// The screen library: "vude_scr.dat" in the library folder, with one file
// "vude_scr_NAME.dat" of screen customisations per customisation name. In the new format
// the main file starts with the header "LVER1" and items are placed by column and row; in
// the old format items are placed by pixel index.

// Replaces the screen list with the contents of the library files in `folder` (ending
// with its separator) and sets the format flags; an old-format file brings the conversion question
// (setting LibFmtWarn). A file that is there but not read whole is noted with
// LibrarySet::noteUnreadFile.
void readScreenLibrary(LibrarySet& libraries, const std::string& folder);

// Reads the screen blocks of one open file, positioned after any header.
void readScreenFile(LibrarySet& libraries, LibraryStream& file, bool oldFormat,
                    const std::optional<std::string>& custom);

// Reads one block after its "#screen" line into a screen appended to the screen list,
// and returns that screen.
LibScreen& readScreenBlock(LibrarySet& libraries, LibraryStream& file, bool oldFormat,
                           const std::optional<std::string>& custom);

// Gives every screen without an author the login name, as a save does before it writes
// them.
void stampScreenAuthors(LibrarySet& libraries);

// Composes every screen into the files of `files`, as they stand, in the new format or the
// old one. False when a customisation name would put a file outside the folder, or when
// `stop` answered true between two screens.
bool writeScreenLibrary(const LibrarySet& libraries, bool newFormat, CustomFileTable& files,
                        const WriteStop& stop = {});

// One screen block as it stands in a file, the blank line before it included. False when a
// line of it would be too long to read back as one line.
[[nodiscard]] bool writeScreenBlock(const LibScreen& screen, bool newFormat, std::string& text);

} // namespace vude
