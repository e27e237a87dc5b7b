#include "codegen/SourceOutput.h"

#include "common/WriteAll.h"

#include <fcntl.h>
#include <unistd.h>

namespace vude {

namespace {

// Opens for writing from the start, creating the file when there is none.
int openTruncated(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

} // namespace

bool DiskOutput::open(const std::string& path) {
    const int descriptor = openTruncated(path);
    return descriptor >= 0 && ::close(descriptor) == 0;
}

bool DiskOutput::store(const std::string& path, const std::string& text) {
    const int descriptor = openTruncated(path);
    return descriptor >= 0 && writeAndClose(descriptor, text);
}

bool MemoryOutput::open(const std::string& path) {
    texts[path].clear();
    return true;
}

bool MemoryOutput::store(const std::string& path, const std::string& text) {
    texts[path] = text;
    return true;
}

} // namespace vude
