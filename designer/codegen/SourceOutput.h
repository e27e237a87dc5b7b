#pragma once

#include "common/FileReplacement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vude {

class StagedFile;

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

// Writes the headers as one set: each text goes, as it is produced, to a temporary file
// beside its target (see StagedFile), and commit renames them all into place, or none of
// them. Until then, and whenever a run fails or is cut short, every header stays as it
// was; temporary files not committed are removed when the output goes. A write that
// fails (a full disk, say) makes its file's finish fail.
class DiskOutput : public SourceOutput {
public:
    DiskOutput();
    ~DiskOutput() override;

    std::unique_ptr<File> open(const std::string& path) override;

    // Puts every file opened in its target's place, or leaves them all as they were.
    // False, with failure() set, when a step failed.
    bool commit();
    const std::optional<FileReplacement::Failure>& failure() const { return replacement.failure(); }

private:
    std::vector<std::unique_ptr<StagedFile>> files;
    FileReplacement replacement;
};

// The file that writing a header to `path` replaces: where a link at `path` leads, so that
// the link stays, or `path` itself.
std::string replacedFile(const std::string& path);

} // namespace vude
