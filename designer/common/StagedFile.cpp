#include "common/StagedFile.h"

#include "common/HiddenNames.h"
#include "common/WriteAll.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vude {

namespace {

// Text is written out in pieces of at least this size.
constexpr std::size_t BufferSize = 64 * 1024;

// How many staged files may hold a descriptor at once, in the whole process: a save of a
// few thousand customisation files must not run out of descriptors.
constexpr int MostOpenDescriptors = 64;
std::atomic<int> openDescriptors{0};

} // namespace

StagedFile::StagedFile(std::string target, Buffering buffering)
    : targetPath(std::move(target)), buffering(buffering) {
    struct stat existing {};
    if (::stat(targetPath.c_str(), &existing) != 0)
        return;
    inPlace = !S_ISREG(existing.st_mode);
    // A replaced file keeps its permissions, with the owner's write permission added (the
    // file is no longer read-only).
    mode = (existing.st_mode & 07777) | S_IWUSR;
}

StagedFile::~StagedFile() {
    closeDescriptor();
    if (!temporaryPath.empty())
        ::unlink(temporaryPath.c_str());
}

void StagedFile::append(std::string_view bytes) {
    if (error != 0)
        return; // the text will not be written
    if (inPlace || buffering == Buffering::UntilFinished ||
        held.size() + bytes.size() < BufferSize || !hasDescriptor()) {
        if (error == 0) // not a temporary file that could not be created
            held.append(bytes);
        return;
    }
    // A buffer's worth goes out: what is held, then the new bytes as they stand, so that a
    // writer that buffers its text itself hands it over without another copy.
    writeHeldText();
    if (error == 0 && !writeAll(descriptor, bytes))
        noteFailure();
}

bool StagedFile::hasDescriptor() {
    // One that finds all descriptors taken holds its text until finish; a failure to
    // create the file is kept for finish.
    return descriptor >= 0 || (openDescriptors < MostOpenDescriptors && createTemporary());
}

bool StagedFile::finish() {
    if (!finished && !inPlace && error == 0 && (descriptor >= 0 || createTemporary()))
        writeHeldText();
    finished = true;
    if (!closeDescriptor())
        noteFailure();
    errno = error;
    return error == 0;
}

bool StagedFile::writeInPlace() {
    // Not blocking, so that a named pipe without a reader fails instead of waiting.
    const int target = ::open(targetPath.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    return target >= 0 && writeAndClose(target, held);
}

void StagedFile::writeHeldText() {
    if (!writeAll(descriptor, held))
        noteFailure();
    held.clear();
}

bool StagedFile::createTemporary() {
    for (int attempt = 0; attempt < HiddenNameAttempts; ++attempt) {
        const std::string name = hiddenNameBeside(targetPath, ".saving");
        // Exclusive and not through a link: whatever stands at the name is left alone.
        descriptor =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            break;
        ++openDescriptors;
        temporaryPath = name;
        // A file that keeps the usual permissions is no reason to fail the save.
        if (mode != 0)
            ::fchmod(descriptor, mode);
        return true;
    }
    noteFailure();
    return false;
}

bool StagedFile::closeDescriptor() {
    if (descriptor < 0)
        return true;
    const bool closed = ::close(descriptor) == 0;
    descriptor = -1;
    --openDescriptors;
    return closed;
}

void StagedFile::noteFailure() {
    if (error == 0)
        error = errno;
    held.clear(); // the text will not be written: it need not be kept
}

} // namespace vude
