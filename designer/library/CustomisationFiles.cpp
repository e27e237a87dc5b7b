/*
 * Finds a library's customisation files by name pattern and takes each customisation name from
 * between prefix and extension.
 */
#include "library/CustomisationFiles.h"

#include "common/AsciiCase.h"
#include "common/FileSearch.h"

namespace vude {

std::vector<CustomisationFile> customisationFiles(const std::string& folder,
                                                  const std::string& libraryBase) {
    const std::string prefix = libraryBase + "_";
    const std::string extension = ".dat";
    std::vector<CustomisationFile> files;
    for (const std::string& name : findFiles(folder, prefix, extension)) {
        // For base vude_lib, "vude_lib_ab.dat" has 15 characters; less 9 and 4, the 2 left give
        // "ab", stored as "AB".
        const std::string custom =
            name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
        files.push_back({folder + name, upperCase(custom)});
    }
    return files;
}

} // namespace vude
