#include "codegen/SourceOutput.h"

#include "common/WriteAll.h"

#include <fcntl.h>
#include <unistd.h>

namespace vude {

namespace {

class DiskFile : public SourceOutput::File {
public:
    explicit DiskFile(int descriptor) : descriptor(descriptor) {}
    ~DiskFile() override {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    void write(std::string_view bytes) override {
        if (written)
            written = writeAll(descriptor, bytes);
    }

    bool finish() override {
        const bool closed = ::close(descriptor) == 0;
        descriptor = -1;
        return written && closed;
    }

private:
    int descriptor;
    bool written = true; // every write so far stored whole
};

} // namespace

std::unique_ptr<SourceOutput::File> DiskOutput::open(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    return std::make_unique<DiskFile>(descriptor);
}

} // namespace vude
