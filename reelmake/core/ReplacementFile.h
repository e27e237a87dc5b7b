#pragma once

#include <string>

namespace reelmake {

// A new file that takes the place of its target only once it is complete. It is written
// beside the target under a hidden name nobody can predict, created exclusively, so that
// nothing planted in the folder is written through; commit() renames it over the target.
// Until then the target stays as it was, and a file that is never committed is removed.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    // Creates the file beside `target`, with the permissions of the file it will replace
    // when there is one. False when something other than a regular file stands at the
    // target (a folder, a device, a pipe), which a rename would destroy, or when the
    // folder takes no new file.
    bool create(const std::string& target);

    // Open for writing and seeking until commit(); -1 before create() succeeded.
    int descriptor() const { return file; }
    // Where the file is until commit(), for writers that read back what they wrote.
    const std::string& temporaryPath() const { return temporary; }

    // Makes the contents durable and puts the file in the target's place; false, with the
    // file removed and the target as it was, when any of that fails.
    bool commit();

private:
    void discard();

    std::string target;
    std::string temporary;
    int file = -1;
};

} // namespace reelmake
