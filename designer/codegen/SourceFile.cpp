#include "codegen/SourceFile.h"

#include "codegen/SourceOutput.h"

namespace vude {

SourceFile::SourceFile(SourceOutput& output, std::string path)
    : output(output), filePath(std::move(path)) {}

SourceFile::~SourceFile() {
    close();
}

bool SourceFile::open() {
    text.clear();
    isOpen = output.open(filePath);
    return isOpen;
}

bool SourceFile::close() {
    if (!isOpen)
        return true;
    isOpen = false;
    return output.store(filePath, text);
}

SourceFile& SourceFile::operator<<(std::string_view written) {
    for (std::size_t lineEnd; (lineEnd = written.find('\n')) != std::string_view::npos;) {
        text.append(written.substr(0, lineEnd));
        text.append("\r\n");
        written.remove_prefix(lineEnd + 1);
    }
    text.append(written);
    return *this;
}

SourceFile& SourceFile::operator<<(int number) {
    text.append(std::to_string(number));
    return *this;
}

} // namespace vude
