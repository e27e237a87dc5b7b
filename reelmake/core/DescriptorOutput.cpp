#include "core/DescriptorOutput.h"

#include <cerrno>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace reelmake {

namespace {

constexpr int BufferBytes = 1 << 16;

int descriptorOf(void* opaque) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(opaque));
}

int writeAll(void* opaque, std::uint8_t* bytes, int count) {
    const int descriptor = descriptorOf(opaque);
    int written = 0;
    while (written < count) {
        const ssize_t step =
            ::write(descriptor, bytes + written, static_cast<std::size_t>(count - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return step < 0 ? AVERROR(errno) : AVERROR(EIO);
        written += static_cast<int>(step);
    }
    return count;
}

std::int64_t seekTo(void* opaque, std::int64_t offset, int whence) {
    const int descriptor = descriptorOf(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat status {};
        return ::fstat(descriptor, &status) == 0 ? status.st_size : AVERROR(errno);
    }
    const off_t position = ::lseek(descriptor, offset, whence & ~AVSEEK_FORCE);
    return position < 0 ? AVERROR(errno) : position;
}

} // namespace

void DescriptorOutputFree::operator()(AVIOContext* output) const {
    av_freep(&output->buffer);
    avio_context_free(&output);
}

DescriptorOutputHandle openDescriptorOutput(int descriptor) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(BufferBytes));
    if (!buffer)
        return {};
    AVIOContext* output = avio_alloc_context(buffer, BufferBytes, 1,
                                             reinterpret_cast<void*>(std::intptr_t{descriptor}),
                                             nullptr, writeAll, seekTo);
    if (!output)
        av_free(buffer);
    return DescriptorOutputHandle(output);
}

} // namespace reelmake
