/*
 * Writes text to raw descriptors in a retry loop and keeps errno meaningful for the caller when a
 * step fails.
 */
#include "common/WriteAll.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace vude {

bool writeAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // A partial write leaves the rest for the next pass: 4 bytes written of 10 leave 6.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeAndClose(int descriptor, std::string_view text) {
    const bool written = writeAll(descriptor, text);
    // close may overwrite errno, so the value left by the write is kept first.
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written)
        errno = writeError; // the first failure is the one to report
    return written && closed;
}

void failWritesPastTheFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace vude
