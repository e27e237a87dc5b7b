#pragma once

#include <string>
#include <vector>

namespace vude {

// The names of the regular files in `folder` whose names begin with `prefix` and end
// with `suffix` (the pattern prefix*suffix), sorted by name in byte order so that every
// machine reads a folder in the same order. Names are matched case-sensitively.
std::vector<std::string> findFiles(const std::string& folder, const std::string& prefix,
                                   const std::string& suffix);

// A file "BASE_NAME.dat" and the NAME it carries, as written: the customisation files of
// a library and the icon set files are named so.
struct NamedFile {
    std::string path;
    std::string name;
};

// The files "`base`_*.dat" of `folder` (which ends with its separator), in name order.
std::vector<NamedFile> findNamedFiles(const std::string& folder, const std::string& base);

} // namespace vude
