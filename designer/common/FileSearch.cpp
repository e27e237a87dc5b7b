/*
 * Lists a folder's entries by name pattern and turns the matches into paths. findFiles scans and
 * sorts, findNamedFiles cuts the varying part out of each match, and fileSetPaths puts the plain
 * file ahead of them.
 */
#include "common/FileSearch.h"

#include <algorithm>
#include <filesystem>

namespace vude {

std::vector<std::string> findFiles(const std::string& folder, const std::string& prefix,
                                   const std::string& suffix, EntryKinds kinds) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end;
         !error && entry != end; entry.increment(error)) {
        // An entry whose type cannot be read counts as not regular and is skipped.
        std::error_code notRegular;
        if (kinds == EntryKinds::RegularFiles && !entry->is_regular_file(notRegular))
            continue;
        std::string name = entry->path().filename().string();
        // The length test keeps prefix and suffix from overlapping, so findNamedFiles can subtract
        // both lengths: for base "a", "a_.dat" (6 bytes, 2 + 4) passes and yields an empty name.
        if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<NamedFile> findNamedFiles(const std::string& folder, const std::string& base) {
    const std::string prefix = base + "_";
    const std::string extension = ".dat";
    std::vector<NamedFile> files;
    for (const std::string& fileName : findFiles(folder, prefix, extension, EntryKinds::All))
        files.push_back(
            {folder + fileName,
             fileName.substr(prefix.size(), fileName.size() - prefix.size() - extension.size())});
    return files;
}

std::vector<std::string> fileSetPaths(const std::string& folder, const std::string& base) {
    std::vector<std::string> paths{folder + base + ".dat"};
    for (const NamedFile& file : findNamedFiles(folder, base))
        paths.push_back(file.path);
    return paths;
}

} // namespace vude
