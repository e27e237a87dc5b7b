#pragma once

#include <string>
#include <vector>

namespace vude {

class LibrarySet;

// What comparing the generated files on disk with the libraries found.
struct SourceCheck {
    int failedStage = 0;              // the stage that could not run, 0 when all ran
    std::vector<std::string> missing; // files that are not there or cannot be read
    std::vector<std::string> differing;

    bool isCurrent() const { return failedStage == 0 && missing.empty() && differing.empty(); }
};

// Generates the six files in memory and compares each with the file on disk, apart from
// the banner's line that says when, by whom and where the file was generated. Writes
// nothing.
SourceCheck checkSource(const LibrarySet& libraries);

} // namespace vude
