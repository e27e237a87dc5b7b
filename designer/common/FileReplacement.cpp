#include "common/FileReplacement.h"

#include "common/FileCalls.h"
#include "common/WriteAll.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace vude {

namespace {

// How many unpredictable names are tried before a folder is taken for one that refuses
// new files: each name is taken only when nothing stands there.
constexpr int NameAttempts = 100;

// Where the name of the file at `path` starts.
std::size_t nameStartOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// A hidden name beside `path` for the new or the old contents of that file.
std::string nameBeside(const std::string& path, const char* suffix) {
    const std::size_t nameStart = nameStartOf(path);
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + "." +
           fileCalls().unpredictableName() + suffix;
}

// Calls `flush` with a descriptor of each folder ("" for the working folder); the folder
// where it failed, with errno set, or none.
std::optional<std::string> flushEach(const std::set<std::string>& folders,
                                     const std::function<int(int)>& flush) {
    for (const std::string& folder : folders) {
        const int descriptor =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return folder;
        const bool flushed = flush(descriptor) == 0;
        const int error = errno;
        ::close(descriptor);
        errno = error;
        if (!flushed)
            return folder;
    }
    return std::nullopt;
}

} // namespace

void FileReplacement::replace(std::string path, std::string_view text) {
    Change& change = changes.emplace_back();
    change.path = std::move(path);
    change.text = text;
}

void FileReplacement::remove(std::string path) {
    changes.emplace_back().path = std::move(path);
}

bool FileReplacement::commit() {
    bool done = writeNewTexts() && flushNewTexts();
    for (auto change = changes.begin(); done && change != changes.end(); ++change)
        done = apply(*change);
    done = done && flushFolders();
    if (!done)
        putBack();
    removeLeftovers();
    return done;
}

bool FileReplacement::writeNewTexts() {
    std::vector<Change*> inPlace;
    for (Change& change : changes) {
        if (!change.text)
            continue;
        struct stat existing {};
        const bool exists = ::stat(change.path.c_str(), &existing) == 0;
        if (exists && !S_ISREG(existing.st_mode)) {
            inPlace.push_back(&change);
            continue;
        }
        // A replaced file keeps its permissions, with the owner's write permission added
        // (the file is no longer read-only); a new one gets the usual ones.
        if (!writeTemporary(change, exists ? (existing.st_mode & 07777) | S_IWUSR : 0))
            return false;
    }
    for (Change* change : inPlace) {
        // Not blocking, so that a named pipe without a reader fails instead of waiting.
        const int descriptor =
            ::open(change->path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0 || !writeAndClose(descriptor, *change->text))
            return fail("write", change->path);
        change->inPlace = true;
    }
    return true;
}

bool FileReplacement::writeTemporary(Change& change, unsigned mode) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string name = nameBeside(change.path, ".saving");
        // Exclusive and not through a link: whatever stands at the name is left alone.
        const int descriptor =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return fail("write", change.path);
        change.temporary = name;
        // A file that keeps the usual permissions is no reason to fail the save.
        if (mode != 0)
            ::fchmod(descriptor, mode);
        return writeAndClose(descriptor, *change.text) || fail("write", change.path);
    }
    errno = EEXIST;
    return fail("write", change.path);
}

// One flush of the whole file system puts every new file on the disk at once: flushing
// the files one by one waits for the disk once a file, which made a save of a few
// thousand customisation files take many seconds.
bool FileReplacement::flushNewTexts() {
    const std::optional<std::string> failedAt =
        flushEach(folders(), [](int folder) { return fileCalls().syncFileSystem(folder); });
    return !failedAt || fail("write", *failedAt);
}

// The renames and removals are entries of the folders, which reach the disk when the
// folders are flushed. A file system that cannot flush a folder (EINVAL) is left to keep
// the entries as well as it can: that is no reason to fail a save.
bool FileReplacement::flushFolders() {
    const std::optional<std::string> failedAt = flushEach(
        folders(), [](int folder) { return ::fsync(folder) == 0 || errno == EINVAL ? 0 : -1; });
    return !failedAt || fail("replace", *failedAt);
}

std::set<std::string> FileReplacement::folders() const {
    std::set<std::string> found;
    for (const Change& change : changes)
        found.insert(change.path.substr(0, nameStartOf(change.path)));
    return found;
}

bool FileReplacement::apply(Change& change) {
    if (change.inPlace)
        return true;
    const char* step = change.text ? "replace" : "remove";
    if (!keepOldFile(change))
        return fail(step, change.path);
    if (change.text) {
        if (fileCalls().rename(change.temporary.c_str(), change.path.c_str()) != 0)
            return fail(step, change.path);
        change.temporary.clear();
    } else if (change.kept && !change.keptByMoving && ::unlink(change.path.c_str()) != 0) {
        return fail(step, change.path);
    }
    change.applied = true;
    return true;
}

bool FileReplacement::keepOldFile(Change& change) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string name = nameBeside(change.path, ".old");
        // A second link keeps the old file where it is until the new one takes its place.
        if (::link(change.path.c_str(), name.c_str()) == 0) {
            change.kept = name;
            return true;
        }
        if (errno == EEXIST)
            continue;
        if (errno == ENOENT)
            return true; // nothing to keep
        // A file system without links, or a file that may not be linked: move it aside.
        if (::renameat2(AT_FDCWD, change.path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) ==
            0) {
            change.kept = name;
            change.keptByMoving = true;
            return true;
        }
        if (errno == EEXIST)
            continue;
        return errno == ENOENT;
    }
    errno = EEXIST;
    return false;
}

void FileReplacement::putBack() {
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        const bool pathChanged = change->applied || change->keptByMoving;
        if (pathChanged && change->kept) {
            if (fileCalls().rename(change->kept->c_str(), change->path.c_str()) != 0) {
                failed->notPutBack.push_back({change->path, *change->kept});
                change->kept.reset(); // the only copy now: it stays
                continue;
            }
            change->kept.reset();
        } else if (change->applied && change->text) {
            ::unlink(change->path.c_str()); // a new file where there was none
        }
        change->applied = false;
    }
}

void FileReplacement::removeLeftovers() {
    for (Change& change : changes) {
        if (!change.temporary.empty())
            ::unlink(change.temporary.c_str());
        if (change.kept)
            ::unlink(change.kept->c_str());
    }
}

bool FileReplacement::fail(const std::string& step, const std::string& path) {
    const int error = errno;
    if (!failed)
        failed = Failure{step, path, std::strerror(error), {}};
    return false;
}

} // namespace vude
