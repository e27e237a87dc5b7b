/*
 * Holds the shared settings of a run and derives file names and the movie kind from them. A name
 * is split at its last dot by outputBaseOf, and outputExtensionOf takes the rest, so the two must
 * agree on where the extension starts.
 */
#include "core/MovieSettings.h"

#include <QByteArray>
#include <array>
#include <utility>

namespace reelmake {

MovieSettings& movieSettings() {
    static MovieSettings settings;
    return settings;
}

std::string outputBaseOf(const std::string& aviFileName) {
    const std::size_t lastDot = aviFileName.rfind('.');
    const std::size_t lastSeparator = aviFileName.rfind('/');
    // In "clips.old/run" the dot at 5 comes before the separator at 9, so the name is returned
    // whole.
    if (lastDot == std::string::npos ||
        (lastSeparator != std::string::npos && lastDot < lastSeparator))
        return aviFileName;
    return aviFileName.substr(0, lastDot);
}

std::string searchPatternOf(const MovieSettings& settings) {
    return settings.inputPrefix + "*." + (settings.useTga ? "tga" : "bmp");
}

namespace {

constexpr std::array<std::pair<const char*, MovieContainer>, 3> SharedExtensions{{
    {".mp4", MovieContainer::Mp4},
    {".gif", MovieContainer::Gif},
    {".webp", MovieContainer::WebP},
}};

} // namespace

std::string outputExtensionOf(const std::string& fileName) {
    // Empty when the name has no extension, which containerOf answers with Avi, so "run" gets
    // ".avi" while "run.MP4" keeps ".MP4".
    const std::string extension = fileName.substr(outputBaseOf(fileName).size());
    return containerOf(extension) == MovieContainer::Avi ? ".avi" : extension;
}

MovieContainer containerOf(const std::string& outputExtension) {
    const QByteArray lower = QByteArray::fromStdString(outputExtension).toLower();
    for (const auto& [extension, container] : SharedExtensions)
        if (lower == extension)
            return container;
    return MovieContainer::Avi;
}

bool holdsSound(MovieContainer container) {
    return container == MovieContainer::Avi || container == MovieContainer::Mp4;
}

std::string outputPathOf(const MovieSettings& settings) {
    return settings.outputBase + settings.outputExtension;
}

bool hasMovieName(const MovieSettings& settings) {
    return !settings.outputBase.empty() && settings.outputBase.back() != '/';
}

} // namespace reelmake
