#pragma once

#include <string>
#include <vector>

namespace vude {

struct CustomisationFile {
    std::string path;
    std::string customName; // upper case
};

// The customisation files of one library in `folder`: every "BASE_NAME.dat" (for
// `libraryBase` "vude_lib", say) in name order, each with the customisation name that its
// file name gives.
std::vector<CustomisationFile> customisationFiles(const std::string& folder,
                                                  const std::string& libraryBase);

} // namespace vude
