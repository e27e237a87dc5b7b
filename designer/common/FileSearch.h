#pragma once

#include <string>
#include <vector>

namespace vude {

enum class EntryKinds { RegularFiles, All };

// The names of the entries of `folder` (regular files only, or entries of every kind)
// whose names begin with `prefix` and end with `suffix` (the pattern prefix*suffix),
// sorted by name in byte order so that every machine reads a folder in the same order.
// Names are matched case-sensitively.
std::vector<std::string> findFiles(const std::string& folder, const std::string& prefix,
                                   const std::string& suffix,
                                   EntryKinds kinds = EntryKinds::RegularFiles);

// A file "BASE_NAME.dat" and the NAME it carries, as written: the customisation files of
// a library and the icon set files are named so.
struct NamedFile {
    std::string path;
    std::string name;
};

// The entries "`base`_*.dat" of `folder` (which ends with its separator), in name order,
// whatever their kind: the reader that cannot read one as a file says why.
std::vector<NamedFile> findNamedFiles(const std::string& folder, const std::string& base);

// The paths a file set of `base` is read from: "`base`.dat", whether it is there or not,
// then the findNamedFiles entries.
std::vector<std::string> fileSetPaths(const std::string& folder, const std::string& base);

} // namespace vude
