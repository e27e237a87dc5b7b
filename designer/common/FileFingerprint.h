#pragma once

#include <compare>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace vude {

// Which file a path leads to, however it is spelled: its device and inode.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;

    static FileId of(const struct stat& status) { return {status.st_dev, status.st_ino}; }
    auto operator<=>(const FileId&) const = default;
};

// The file or folder at `path` ("" for the working folder); none when nothing is there.
inline std::optional<FileId> fileIdOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.empty() ? "." : path.c_str(), &status) != 0)
        return std::nullopt;
    return FileId::of(status);
}

// What tells one state of a file on disk from another: the file, its size and the time it
// was last written, to the nanosecond. Another program that writes the file, or replaces
// it by a rename, changes it.
struct FileFingerprint {
    FileId file;
    off_t size = 0;
    timespec modified{};

    static FileFingerprint of(const struct stat& status) {
        return {FileId::of(status), status.st_size, status.st_mtim};
    }

    bool operator==(const FileFingerprint& other) const {
        return file == other.file && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// The fingerprint of the file at `path` now; none when nothing is there.
inline std::optional<FileFingerprint> fingerprintOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileFingerprint::of(status);
}

} // namespace vude
