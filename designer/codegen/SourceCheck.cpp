#include "codegen/SourceCheck.h"

#include "codegen/FileBanner.h"
#include "codegen/SourceOutput.h"
#include "codegen/WriteSource.h"
#include "library/LibrarySet.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace vude {

namespace {

// Passes a text on, piece by piece, without the banner line that says when, by whom and
// where the file was generated, which changes from run to run.
class StampLineFilter {
public:
    // Whether the stamp line has gone by, so that every byte from here on is passed as it is.
    bool isPastTheStamp() const { return line > BannerStampLine; }

    template <typename Pass> void feed(std::string_view chunk, Pass&& pass) {
        while (!chunk.empty()) {
            if (isPastTheStamp()) {
                pass(chunk);
                return;
            }
            const std::size_t lineEnd = chunk.find('\n');
            const std::string_view piece =
                lineEnd == std::string_view::npos ? chunk : chunk.substr(0, lineEnd + 1);
            if (line != BannerStampLine)
                pass(piece);
            if (lineEnd != std::string_view::npos)
                ++line;
            chunk.remove_prefix(piece.size());
        }
    }

private:
    int line = 1;
};

enum class Comparison { Same, Differs, Unreadable };

// A generated file compared, as it is produced, with the file on disk, which is read
// only as far as the first difference.
class ComparedFile : public SourceOutput::File {
public:
    ComparedFile(int descriptor, Comparison& result) : descriptor(descriptor), result(result) {
        result = Comparison::Same;
    }
    ~ComparedFile() override { stopReading(); }
    ComparedFile(const ComparedFile&) = delete;
    ComparedFile& operator=(const ComparedFile&) = delete;

    void write(std::string_view bytes) override {
        if (result == Comparison::Same)
            generated.feed(bytes, [this](std::string_view piece) { compare(piece); });
    }

    bool finish() override {
        // The file on disk must end where the generated one does.
        if (result == Comparison::Same && (offset < onDisk.size() || readMore()))
            result = Comparison::Differs;
        stopReading();
        return true;
    }

private:
    void compare(std::string_view piece) {
        while (!piece.empty() && result == Comparison::Same) {
            if (offset == onDisk.size() && !readMore()) {
                if (result == Comparison::Same)
                    result = Comparison::Differs; // the file on disk ends early
                break;
            }
            const std::size_t count = std::min(piece.size(), onDisk.size() - offset);
            if (std::memcmp(piece.data(), onDisk.data() + offset, count) != 0)
                result = Comparison::Differs;
            offset += count;
            piece.remove_prefix(count);
        }
        if (result != Comparison::Same)
            stopReading();
    }

    // Reads on until some bytes of the file on disk are there to compare; false at its end
    // or when it cannot be read. Past the stamp line, they are compared where they were read.
    bool readMore() {
        onDisk = {};
        offset = 0;
        while (onDisk.empty() && descriptor >= 0) {
            const ssize_t count = ::read(descriptor, chunk.data(), chunk.size());
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                result = Comparison::Unreadable;
            if (count <= 0) {
                stopReading();
                return false;
            }
            const std::string_view bytes(chunk.data(), static_cast<std::size_t>(count));
            if (fromDisk.isPastTheStamp()) {
                onDisk = bytes;
                continue;
            }
            withoutStamp.clear();
            fromDisk.feed(bytes, [this](std::string_view piece) { withoutStamp.append(piece); });
            onDisk = withoutStamp;
        }
        return !onDisk.empty();
    }

    void stopReading() {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = -1;
    }

    int descriptor;
    Comparison& result;
    StampLineFilter generated;
    StampLineFilter fromDisk;
    std::array<char, 64 * 1024> chunk;
    std::string withoutStamp; // a chunk that held the stamp line, without it
    std::string_view onDisk;  // the bytes read last, in one of the two; compared up to `offset`
    std::size_t offset = 0;
};

// Takes the place of a file that cannot be read: what is generated for it goes nowhere.
class UnreadableFile : public SourceOutput::File {
public:
    void write(std::string_view) override {}
    bool finish() override { return true; }
};

// Compares every file the stages write with the file at its path and remembers how each
// compared. Writes nothing.
class ComparingOutput : public SourceOutput {
public:
    std::unique_ptr<File> open(const std::string& path) override {
        Comparison& result = results[path];
        // Only a regular file is read: a pipe or a device there would make the check wait.
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat status {};
        if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            if (descriptor >= 0)
                ::close(descriptor);
            result = Comparison::Unreadable;
            return std::make_unique<UnreadableFile>();
        }
        return std::make_unique<ComparedFile>(descriptor, result);
    }

    std::map<std::string, Comparison> results;
};

} // namespace

SourceCheck checkSource(const LibrarySet& libraries) {
    SourceCheck check;
    const SourcePaths paths = SourcePaths::fromSettings(libraries.settings);
    ComparingOutput compared;
    check.failedStage = runSourceStages(libraries, paths, compared);
    if (check.failedStage != 0)
        return check;
    for (const std::string* path : paths.all()) {
        const Comparison result = compared.results[*path];
        if (result == Comparison::Unreadable)
            check.missing.push_back(*path);
        else if (result == Comparison::Differs)
            check.differing.push_back(*path);
    }
    return check;
}

} // namespace vude
