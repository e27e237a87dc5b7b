#pragma once

#include <array>
#include <optional>
#include <string>

namespace vude {

class SettingsStore;

// The six generated files, each the folder setting followed directly by the file-name
// setting, in the order the run writes them.
struct SourcePaths {
    std::string events;
    std::string objectLabels;
    std::string objectData;
    std::string screenLabels;
    std::string screenAddresses;
    std::string screenVariables;

    static SourcePaths fromSettings(const SettingsStore& settings);
    std::array<const std::string*, 6> all() const;

    // Why Write Source must not replace these files, checked before anything is written:
    // a path that exists and is not a regular file (a folder, a device, a named pipe,
    // which is never opened), two paths that name one file, or a path that names a file
    // of the libraries, there or not yet: "vude_lib*.dat", "vude_scr*.dat" and
    // "vude_grp*.dat" of the library folder, "im_icons*.dat" of the icon folder. The
    // message names the path and what it clashes with; none when all six may be written.
    std::optional<std::string> refusal(const SettingsStore& settings) const;
};

} // namespace vude
