#pragma once

#include "common/FileFingerprint.h"
#include "library/LibraryHistory.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vude {

// What a recovery copy is a copy of, kept beside its library files: the library folder,
// when the copy was written, the screen library's format flags, and the library files,
// by name, as they stood when the changes began (the last load or save).
struct RecoveryInfo {
    std::string libraryFolder;
    std::int64_t writtenAt = 0; // seconds since the epoch
    ScreenFileFormat format;
    std::map<std::string, FileFingerprint> originalFiles;
};

class LibrarySet;

// What a copy of the libraries made now is a copy of: the folder of setting LibPath, now,
// the format flags, and the files as the last load or save of that folder left them.
RecoveryInfo recoveryInfoOf(const LibrarySet& libraries);

// The file's text: a first line that names it, then one line per value; names and the
// folder are percent-encoded, so that no byte of them can break a line.
std::string recoveryInfoText(const RecoveryInfo& info);
// The info of a file's text; none when the text is not one that recoveryInfoText wrote.
std::optional<RecoveryInfo> parseRecoveryInfo(std::string_view text);

} // namespace vude
