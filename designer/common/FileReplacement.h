#pragma once

#include "common/StagedFile.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vude {

// Replaces and removes a set of files as one: after commit either every file holds its
// new text and every file to remove is gone, or the files are all as they were.
//
// Each new text is written, as it is produced, to a temporary file beside its target (see
// StagedFile). The new files reach the disk before any of them takes a target's place;
// commit then renames them into place, keeping each old file under another hidden name
// until all of them are in place, and only then removes the files asked for. When a step
// fails, the old files are put back. Once every file is in place the folders are flushed,
// so that the change outlasts a power cut, unless the files need not outlast one.
//
// A target that exists and is not a regular file (a device, say) cannot be replaced by a
// rename: it is written in place, after every other new file is written and before any
// rename, and cannot be put back.
class FileReplacement {
public:
    enum class Durability {
        // The new files and the folders reach the disk before commit answers: the user's
        // own files.
        Flushed,
        // Only renamed into place: an interrupted process still leaves the old files or
        // the new ones, each whole, but a power cut may leave what the disk had. For
        // files made again from others, where waiting for the disk buys nothing.
        Renamed,
    };

    explicit FileReplacement(Durability durability = Durability::Flushed)
        : durability(durability) {}

    // What failed: the step ("write", "replace", "remove"), its file and the reason.
    struct Failure {
        std::string step;
        std::string path;
        std::string reason;
        // Old files that could not be put back after the failure, and where they are now.
        struct Kept {
            std::string path;
            std::string keptAt;
        };
        std::vector<Kept> notPutBack;

        // "Error: Could not STEP PATH: REASON. OUTCOME", and where each file that could
        // not be put back is; `outcome` says what the failure left undone.
        std::string message(const std::string& outcome) const;
    };

    // The text of `file` becomes the contents of its target.
    void replace(std::unique_ptr<StagedFile> file);
    // The file at `path` is removed.
    void remove(std::string path);

    // Carries the whole change out, or none of it. False, with failure() set, when a step
    // failed; a replaced file keeps the permissions of the file it replaces, with the
    // owner's write permission added.
    bool commit();

    const std::optional<Failure>& failure() const { return failed; }

private:
    struct Change {
        std::string path;
        std::unique_ptr<StagedFile> text; // none: the file is removed
        std::optional<std::string> kept;  // the old file, until the commit is done
        bool keptByMoving = false;        // the old file left its path to be kept
        bool applied = false;             // the path holds the change
    };

    bool writeNewTexts();
    bool flushNewTexts();
    bool flushFolders();
    bool apply(Change& change);
    bool keepOldFile(Change& change);
    void putBack();
    void removeLeftovers();
    bool fail(const std::string& step, const std::string& path);

    // The folders of the changes, each ending with its separator.
    std::set<std::string> folders() const;

    Durability durability;
    std::vector<Change> changes;
    std::optional<Failure> failed;
};

// Replaces the one file at `path` with `bytes` through a FileReplacement of the given
// durability; false when that failed, and the file is as it was.
bool replaceFile(const std::string& path, std::string_view bytes,
                 FileReplacement::Durability durability = FileReplacement::Durability::Flushed);

} // namespace vude
