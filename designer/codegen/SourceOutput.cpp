#include "codegen/SourceOutput.h"

#include "common/WriteAll.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vude {

namespace {

class DiskFile : public SourceOutput::File {
public:
    explicit DiskFile(int descriptor) : descriptor(descriptor) {}
    ~DiskFile() override {
        if (descriptor >= 0)
            finish();
    }
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    void write(std::string_view bytes) override {
        if (written)
            written = writeAll(descriptor, bytes);
    }

    bool finish() override {
        const bool cut = cutAtTheEndWritten();
        const bool closed = ::close(descriptor) == 0;
        descriptor = -1;
        return written && cut && closed;
    }

private:
    // The old text of a regular file ends where the new one does, even when a write
    // failed part-way: the file then holds what was stored of the new text, no more.
    bool cutAtTheEndWritten() {
        struct stat file {};
        if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode))
            return true;
        const off_t end = ::lseek(descriptor, 0, SEEK_CUR);
        return end >= 0 && ::ftruncate(descriptor, end) == 0;
    }

    int descriptor;
    bool written = true; // every write so far stored whole
};

} // namespace

// Opening leaves the old text where it is, to be written over and cut at the end of the
// new one when the file is finished. Truncating at once cost a quarter of a run over a
// large library: the old text's pages and blocks were freed only for the same number to
// be taken again, and the file system starts writing a file out when it is closed after
// having been truncated to nothing.
std::unique_ptr<SourceOutput::File> DiskOutput::open(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    return std::make_unique<DiskFile>(descriptor);
}

} // namespace vude
