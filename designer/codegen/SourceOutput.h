#pragma once

#include <map>
#include <string>

namespace vude {

// Where the generated headers go: to their files, or to memory when a run only compares
// what it would write with the files there are.
class SourceOutput {
public:
    virtual ~SourceOutput() = default;

    // Makes the file at `path` ready for a new text, as opening it for writing does;
    // false when it cannot be opened.
    virtual bool open(const std::string& path) = 0;
    // Stores the whole text of a file opened before; false when it was not stored whole.
    virtual bool store(const std::string& path, const std::string& text) = 0;
};

// Writes each file in place: opening truncates it, storing writes it from the start.
// A write or close that fails (a full disk, say) makes the store fail.
class DiskOutput : public SourceOutput {
public:
    bool open(const std::string& path) override;
    bool store(const std::string& path, const std::string& text) override;
};

// Keeps the texts, by path, and touches no file.
class MemoryOutput : public SourceOutput {
public:
    bool open(const std::string& path) override;
    bool store(const std::string& path, const std::string& text) override;

    std::map<std::string, std::string> texts;
};

} // namespace vude
