#pragma once

#include "library/CustomFileTable.h"
#include "recovery/RecoveryInfo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vude {

class LibrarySet;

// The recovery copy of one library folder, in a folder of its own under the designer's
// recovery folder (`root`): the library files as a save would write them, with the
// info file that says what they are a copy of. Beside it, the copy the user declined at
// the last start-up, kept until the next copy is written.
//
// The folder's name is made from the library folder's path: its last name, for people
// who look, and a hash of the whole path, so that two folders of the same name differ.
class RecoveryFolder {
public:
    RecoveryFolder(const std::string& root, const std::string& libraryFolder);

    const std::string& libraryFolder() const { return library; }
    // The folder of the copy, ending with its separator.
    const std::string& copyFolder() const { return copy; }
    // Where a declined copy is kept, ending with its separator.
    const std::string& declinedFolder() const { return declined; }
    // The lock file that says which designer keeps this copy.
    const std::string& lockFile() const { return lock; }

    // The info of the copy that is there; none when there is none, or when its info file
    // cannot be read (the copy is then left as it is).
    std::optional<RecoveryInfo> info() const;
    bool hasCopy() const;

    // The files of a new copy, empty, in the copy's folder, which is made when missing.
    // None, with `error` set, when the folder cannot be made.
    std::optional<CustomFileTable> newFiles(std::string& error) const;
    // Composes the libraries and `info` into `files`, in memory: this is all that reads
    // the records, and it never waits for the disk. False, with `error` set, when that
    // failed or `stop` ended it early.
    bool compose(CustomFileTable& files, const LibrarySet& libraries, const RecoveryInfo& info,
                 const WriteStop& stop, std::string& error) const;
    // Puts the composed files in place of the copy before, through the same
    // all-or-nothing replacement as a save, and removes the declined copy. False, with
    // `error` set, when it failed.
    bool place(CustomFileTable& files, std::string& error) const;
    // Removes the copy, if any; false, with `error` set, when it could not.
    bool remove(std::string& error) const;
    // Moves the copy to the declined folder, replacing the copy declined before.
    bool decline(std::string& error) const;
    // Where a copy that nobody was asked about is kept when another takes its place: a
    // folder of its own, named with the time the copy was written, that nothing removes.
    std::string keptFolder(std::int64_t writtenAt) const;
    // Moves the copy to `folder`, which must not be there yet.
    bool moveTo(const std::string& folder, std::string& error) const;

private:
    std::string library;
    std::string base; // the copy's folder, without its separator
    std::string copy;
    std::string declined;
    std::string lock;
};

} // namespace vude
