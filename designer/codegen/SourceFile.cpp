#include "codegen/SourceFile.h"

#include <charconv>
#include <cstring>

namespace vude {

SourceFile::SourceFile(SourceOutput& output, std::string path)
    : output(output), filePath(std::move(path)) {}

SourceFile::~SourceFile() {
    close();
}

bool SourceFile::open() {
    used = 0;
    file = output.open(filePath);
    return file != nullptr;
}

bool SourceFile::close() {
    if (!file)
        return true;
    flush();
    const bool stored = file->finish();
    file.reset();
    return stored;
}

void SourceFile::flush() {
    if (used > 0 && file)
        file->write(std::string_view(buffer.data(), used));
    used = 0;
}

void SourceFile::append(std::string_view bytes) {
    while (!bytes.empty()) {
        if (used == buffer.size())
            flush();
        const std::size_t taken = std::min(bytes.size(), buffer.size() - used);
        std::memcpy(buffer.data() + used, bytes.data(), taken);
        used += taken;
        bytes.remove_prefix(taken);
    }
}

void SourceFile::appendBlanks(std::size_t count) {
    while (count > 0) {
        if (used == buffer.size())
            flush();
        const std::size_t taken = std::min(count, buffer.size() - used);
        std::memset(buffer.data() + used, ' ', taken);
        used += taken;
        count -= taken;
    }
}

SourceFile& SourceFile::operator<<(std::string_view written) {
    for (std::size_t lineEnd; (lineEnd = written.find('\n')) != std::string_view::npos;) {
        append(written.substr(0, lineEnd));
        append("\r\n");
        written.remove_prefix(lineEnd + 1);
    }
    append(written);
    return *this;
}

SourceFile& SourceFile::operator<<(long long number) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return *this;
}

SourceFile& SourceFile::operator<<(LeftJustified column) {
    *this << column.text;
    if (column.text.size() < column.width)
        appendBlanks(column.width - column.text.size());
    return *this;
}

SourceFile& SourceFile::operator<<(RightJustified column) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), column.number).ptr;
    const auto size = static_cast<std::size_t>(end - digits);
    if (size < column.width)
        appendBlanks(column.width - size);
    append(std::string_view(digits, size));
    return *this;
}

} // namespace vude
