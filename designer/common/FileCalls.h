#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace vude {

// The few file-system calls whose failure the library files must survive, behind one
// seam so that tests can make them fail part way or choose names that a test has taken
// already. The programs always use the system's own calls.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual ssize_t read(int descriptor, void* buffer, std::size_t size);
    virtual int rename(const char* from, const char* to);
    // Swaps two files in one step: each path then names the other's file.
    virtual int exchange(const char* first, const char* second);
    // Flushes every file of the file system that holds the open file or folder to the disk.
    virtual int syncFileSystem(int descriptor);
    // A part of a file name that nobody can predict.
    virtual std::string unpredictableName();
};

// The calls in use: the system's own unless a test stands in for them.
FileCalls& fileCalls();

// While it lives, `calls` stands in for the system's calls (tests only).
class FileCallsOverride {
public:
    explicit FileCallsOverride(FileCalls& calls);
    ~FileCallsOverride();
    FileCallsOverride(const FileCallsOverride&) = delete;
    FileCallsOverride& operator=(const FileCallsOverride&) = delete;

private:
    FileCalls* previous;
};

} // namespace vude
