#include "codegen/SourceCheck.h"

#include "codegen/FileBanner.h"
#include "codegen/SourceOutput.h"
#include "codegen/WriteSource.h"
#include "library/LibrarySet.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace vude {

namespace {

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return bytes.str();
}

// The text without the banner line that changes from run to run.
std::string withoutStampLine(const std::string& text) {
    std::size_t start = 0;
    for (int line = 1; line < BannerStampLine && start != std::string::npos; ++line) {
        start = text.find('\n', start);
        if (start != std::string::npos)
            ++start;
    }
    if (start == std::string::npos)
        return text;
    const std::size_t end = text.find('\n', start);
    return text.substr(0, start) + (end == std::string::npos ? "" : text.substr(end + 1));
}

} // namespace

SourceCheck checkSource(const LibrarySet& libraries) {
    SourceCheck check;
    const SourcePaths paths = SourcePaths::fromSettings(libraries.settings);
    MemoryOutput generated;
    check.failedStage = runSourceStages(libraries, paths, generated);
    if (check.failedStage != 0)
        return check;
    for (const std::string* path : paths.all()) {
        const std::optional<std::string> onDisk = readFile(*path);
        if (!onDisk)
            check.missing.push_back(*path);
        else if (withoutStampLine(*onDisk) != withoutStampLine(generated.texts[*path]))
            check.differing.push_back(*path);
    }
    return check;
}

} // namespace vude
