#include "core/MovieSettings.h"

namespace reelmake {

MovieSettings& movieSettings() {
    static MovieSettings settings;
    return settings;
}

std::string outputBaseOf(const std::string& aviFileName) {
    const std::size_t lastDot = aviFileName.rfind('.');
    const std::size_t lastSeparator = aviFileName.rfind('/');
    if (lastDot == std::string::npos ||
        (lastSeparator != std::string::npos && lastDot < lastSeparator))
        return aviFileName;
    return aviFileName.substr(0, lastDot);
}

std::string searchPatternOf(const MovieSettings& settings) {
    return settings.inputPrefix + "*." + (settings.useTga ? "tga" : "bmp");
}

std::string outputPathOf(const MovieSettings& settings) {
    return settings.outputBase + ".avi";
}

bool hasMovieName(const MovieSettings& settings) {
    return !settings.outputBase.empty() && settings.outputBase.back() != '/';
}

} // namespace reelmake
