#pragma once

#include <string>
#include <string_view>

namespace vude {

// The new contents of a file while they are written, before FileReplacement puts them in
// the file's place.
//
// The text goes to a temporary file beside the target, under a hidden name that nobody can
// predict, created exclusively and not through a link, so that nothing planted in a shared
// folder can be written through. It goes out through a buffer of fixed size as it is
// appended: a file of any size takes no more memory than that while it is written. A text
// that never fills the buffer is written when the file is finished.
//
// A target that exists and is not a regular file (a device, say) cannot be replaced by a
// rename: its text is held whole and written where the target stands by writeInPlace.
//
// Only a few staged files keep a descriptor open at a time, since a process may hold few;
// one that finds them all taken holds its text until it is finished, as all did before.
class StagedFile {
public:
    enum class Buffering {
        Streamed,     // out through the buffer as it is appended
        UntilFinished // held whole until finish: appending never waits for the disk
    };

    explicit StagedFile(std::string target, Buffering buffering = Buffering::Streamed);
    // Closes the temporary file and removes it unless it has been put in place.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Adds `bytes` to the text; a failure is kept for finish.
    void append(std::string_view bytes);

    // Writes the rest of the text to the temporary file and closes it. False, with errno
    // set by the first failure, when any part of the text was not written. Finishing
    // again answers the same.
    bool finish();

    bool writesInPlace() const { return inPlace; }
    // For a target that is not a regular file: writes the whole text where it stands,
    // without waiting for a reader; false, with errno set, when that failed.
    bool writeInPlace();

    const std::string& target() const { return targetPath; }
    // The temporary file holding the text once finish has written it.
    const std::string& temporary() const { return temporaryPath; }
    // The temporary file has been renamed to the target: nothing is left to remove.
    void placed() { temporaryPath.clear(); }

private:
    // Whether the temporary file is open for the text, creating it when descriptors allow.
    bool hasDescriptor();
    void writeHeldText();
    bool createTemporary();
    bool closeDescriptor();
    void noteFailure();

    std::string targetPath;
    Buffering buffering;
    bool inPlace = false;
    unsigned mode = 0; // the permissions of the temporary file; 0: the usual ones
    std::string held;  // appended and not yet written
    std::string temporaryPath;
    int descriptor = -1;
    bool finished = false;
    int error = 0; // the errno of the first failure
};

} // namespace vude
