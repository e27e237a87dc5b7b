/*
 * Opens the path with the system call and hands the descriptor to the QFile, which then closes it.
 */
#include "common/ReadOnlyFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vude {

bool openForReading(QFile& file, const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    // Closing may overwrite errno, which must still tell why the open failed.
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return false;
}

} // namespace vude
