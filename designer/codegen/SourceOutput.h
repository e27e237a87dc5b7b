#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vude {

// Where the generated headers go as they are produced: into their files, or into a
// comparison with the files there are.
class SourceOutput {
public:
    virtual ~SourceOutput() = default;

    // One file while it receives its text, in order.
    class File {
    public:
        virtual ~File() = default;
        // Takes the next bytes of the text.
        virtual void write(std::string_view bytes) = 0;
        // Ends the text; false when it was not stored whole.
        virtual bool finish() = 0;
    };

    // Starts a new text for the file at `path`, as opening it for writing does; none when
    // it cannot be opened.
    virtual std::unique_ptr<File> open(const std::string& path) = 0;
};

// Writes each file in place, from the start: the old text is written over and cut where
// the new one ends when the file is finished. A write or close that fails (a full disk,
// say) makes the file's finish fail; nothing more is written to it, and the file ends
// with the last bytes stored.
class DiskOutput : public SourceOutput {
public:
    std::unique_ptr<File> open(const std::string& path) override;
};

} // namespace vude
