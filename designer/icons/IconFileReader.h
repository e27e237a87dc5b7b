#pragma once

#include <string>

namespace vude {

class IconLibrary;
class LibraryStream;

// Reads the main icon file into `library`: group and icon set sections, icons, the
// library root. Malformed entries are left out.
void readIconFile(IconLibrary& library, LibraryStream& file);

// Reads an icon set file: each entry adds the bitmap of set `setName` (upper case) to the
// icon of its name, and changes nothing when the main file has no such icon.
void readIconSetFile(IconLibrary& library, LibraryStream& file, const std::string& setName);

} // namespace vude
