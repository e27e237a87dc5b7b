#include "common/FileReplacement.h"

#include "common/FileCalls.h"
#include "common/HiddenNames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace vude {

namespace {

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

std::string FileReplacement::Failure::message(const std::string& outcome) const {
    std::string text = "Error: Could not " + step + " " + path + ": " + reason + ". " + outcome;
    for (const Kept& kept : notPutBack)
        text += " " + kept.path + " could not be put back: its old contents are in " + kept.keptAt +
                ".";
    return text;
}

void FileReplacement::replace(std::unique_ptr<StagedFile> file) {
    Change& change = changes.emplace_back();
    change.path = file->target();
    change.text = std::move(file);
}

void FileReplacement::remove(std::string path) {
    changes.emplace_back().path = std::move(path);
}

bool FileReplacement::commit() {
    const bool flushes = durability == Durability::Flushed;
    bool done = writeNewTexts() && (!flushes || flushNewTexts());
    for (auto change = changes.begin(); done && change != changes.end(); ++change)
        done = apply(*change);
    done = done && (!flushes || flushFolders());
    if (!done)
        putBack();
    removeLeftovers();
    return done;
}

bool FileReplacement::writeNewTexts() {
    for (const Change& change : changes)
        if (change.text && !change.text->writesInPlace() && !change.text->finish())
            return fail("write", change.path);
    for (const Change& change : changes)
        if (change.text && change.text->writesInPlace() && !change.text->writeInPlace())
            return fail("write", change.path);
    return true;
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
    if (change.text && change.text->writesInPlace())
        return true;
    if (change.text && durability == Durability::Renamed) {
        // Renaming over the old file would make the file system start writing the new one
        // out at once (ext4 does, for a file replaced so), which is just what this
        // replacement need not wait for. Swapping the two instead puts the new text in
        // place as atomically, and leaves the old one at the temporary name to be kept.
        if (fileCalls().exchange(change.text->temporary().c_str(), change.path.c_str()) == 0) {
            change.kept = change.text->temporary();
            change.text->placed();
            change.applied = true;
            return true;
        }
        // No old file, or a file system that cannot swap: the usual way below.
        if (errno != ENOENT && errno != EINVAL && errno != ENOSYS)
            return fail("replace", change.path);
    }
    // Where the swap found no old file there is none to keep: a run that writes thousands
    // of new files need not look for a name to keep each under.
    const bool nothingToKeep = change.text && durability == Durability::Renamed && errno == ENOENT;
    const char* step = change.text ? "replace" : "remove";
    if (!nothingToKeep && !keepOldFile(change))
        return fail(step, change.path);
    if (change.text) {
        if (fileCalls().rename(change.text->temporary().c_str(), change.path.c_str()) != 0)
            return fail(step, change.path);
        change.text->placed();
    } else if (change.kept && !change.keptByMoving && ::unlink(change.path.c_str()) != 0) {
        return fail(step, change.path);
    }
    change.applied = true;
    return true;
}

bool FileReplacement::keepOldFile(Change& change) {
    for (int attempt = 0; attempt < HiddenNameAttempts; ++attempt) {
        const std::string name = hiddenNameBeside(change.path, ".old");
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
        change.text.reset(); // its temporary file goes with it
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

bool replaceFile(const std::string& path, std::string_view bytes,
                 FileReplacement::Durability durability) {
    auto file = std::make_unique<StagedFile>(path);
    file->append(bytes);
    FileReplacement replacement(durability);
    replacement.replace(std::move(file));
    return replacement.commit();
}

} // namespace vude
