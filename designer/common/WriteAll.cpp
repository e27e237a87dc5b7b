#include "common/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace vude {

bool writeAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeAndClose(int descriptor, std::string_view text, bool flushToDisk) {
    bool written = writeAll(descriptor, text) && (!flushToDisk || ::fsync(descriptor) == 0);
    const int writeError = errno;
    written = (::close(descriptor) == 0) && written;
    if (!written && writeError != 0)
        errno = writeError;
    return written;
}

} // namespace vude
