#include "core/DescriptorOutput.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reelmake {

namespace {

constexpr int BufferBytes = 1 << 16;

// The movie reaches the disk before it replaces the old one, and an uncompressed movie is
// large: the disk is asked to start writing every few megabytes, so that it writes while
// the frames are still being made, and the final flush has little left to wait for.
constexpr std::int64_t WriteBehindBytes = 8 << 20;

struct Destination {
    int descriptor;
    std::int64_t notStarted = 0; // bytes written since the disk was last asked to start
};

Destination& destinationOf(void* opaque) {
    return *static_cast<Destination*>(opaque);
}

int writeAll(void* opaque, std::uint8_t* bytes, int count) {
    Destination& destination = destinationOf(opaque);
    int written = 0;
    while (written < count) {
        const ssize_t step = ::write(destination.descriptor, bytes + written,
                                     static_cast<std::size_t>(count - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return step < 0 ? AVERROR(errno) : AVERROR(EIO);
        written += static_cast<int>(step);
    }
    destination.notStarted += count;
    if (destination.notStarted >= WriteBehindBytes) {
        // Only a request: a file system that ignores it leaves everything to the flush.
        ::sync_file_range(destination.descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
        destination.notStarted = 0;
    }
    return count;
}

std::int64_t seekTo(void* opaque, std::int64_t offset, int whence) {
    const int descriptor = destinationOf(opaque).descriptor;
    if (whence & AVSEEK_SIZE) {
        struct stat status {};
        return ::fstat(descriptor, &status) == 0 ? status.st_size : AVERROR(errno);
    }
    const off_t position = ::lseek(descriptor, offset, whence & ~AVSEEK_FORCE);
    return position < 0 ? AVERROR(errno) : position;
}

} // namespace

void DescriptorOutputFree::operator()(AVIOContext* output) const {
    delete static_cast<Destination*>(output->opaque);
    av_freep(&output->buffer);
    avio_context_free(&output);
}

DescriptorOutputHandle openDescriptorOutput(int descriptor) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(BufferBytes));
    if (!buffer)
        return {};
    auto* destination = new Destination{descriptor};
    AVIOContext* output =
        avio_alloc_context(buffer, BufferBytes, 1, destination, nullptr, writeAll, seekTo);
    if (!output) {
        delete destination;
        av_free(buffer);
        return {};
    }
    // Frames go straight from their bits to the file, rather than through the buffer in
    // pieces; the muxer's small writes still go through it.
    output->direct = 1;
    return DescriptorOutputHandle(output);
}

} // namespace reelmake
