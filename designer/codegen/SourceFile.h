#pragma once

#include <string>
#include <string_view>

namespace vude {

class SourceOutput;

// One generated header while a stage writes it. The stages write C's "\n" line ends;
// the file gets CR LF, so that a header is the same byte for byte whichever machine
// generated it. The text reaches the output when the file is closed, at the latest
// when it goes out of scope.
class SourceFile {
public:
    SourceFile(SourceOutput& output, std::string path);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // Opens the file for writing, empty; false when it cannot be opened.
    bool open();
    // Hands the text written so far to the output; false when it was not stored whole.
    // Closing a file that is not open does nothing and succeeds.
    bool close();

    SourceFile& operator<<(std::string_view text);
    SourceFile& operator<<(int number);

    const std::string& path() const { return filePath; }

private:
    SourceOutput& output;
    std::string filePath;
    std::string text;
    bool isOpen = false;
};

} // namespace vude
