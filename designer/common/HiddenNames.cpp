/*
 * Splits a path after its last slash to build a sibling name in the same folder.
 */
#include "common/HiddenNames.h"

#include "common/FileCalls.h"

namespace vude {

std::size_t nameStartOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string hiddenNameBeside(const std::string& path, const char* suffix) {
    constexpr std::size_t MostNameBytes = 32;
    const std::size_t nameStart = nameStartOf(path);
    // Without a slash the folder part is empty: "lib.dat" gives ".lib.dat.RANDOM" plus the suffix.
    return path.substr(0, nameStart) + "." + path.substr(nameStart, MostNameBytes) + "." +
           fileCalls().unpredictableName() + suffix;
}

} // namespace vude
