#include "codegen/SourceFile.h"

#include <cstring>

namespace vude {

SourceFile::SourceFile(SourceOutput& output, std::string path)
    : output(output), filePath(std::move(path)), buffer(BufferSize), withLineEnds(2 * BufferSize) {}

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

// Line ends become CR LF here, a block at a time, rather than piece by piece as the
// stages write: most pieces hold no line end, and one search over a block is far cheaper
// than one for each of them.
void SourceFile::flush() {
    std::string_view text(buffer.data(), used);
    used = 0;
    if (!file)
        return;
    std::size_t converted = 0;
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        const std::size_t taken = lineEnd == std::string_view::npos ? text.size() : lineEnd;
        std::memcpy(withLineEnds.data() + converted, text.data(), taken);
        converted += taken;
        text.remove_prefix(taken);
        if (lineEnd != std::string_view::npos) {
            withLineEnds[converted++] = '\r';
            withLineEnds[converted++] = '\n';
            text.remove_prefix(1);
        }
    }
    file->write(std::string_view(withLineEnds.data(), converted));
}

void SourceFile::appendFlushing(std::string_view bytes) {
    while (!bytes.empty()) {
        if (used == buffer.size())
            flush();
        const std::size_t taken = std::min(bytes.size(), buffer.size() - used);
        std::memcpy(buffer.data() + used, bytes.data(), taken);
        used += taken;
        bytes.remove_prefix(taken);
    }
}

void SourceFile::appendBlanksFlushing(std::size_t count) {
    while (count > 0) {
        if (used == buffer.size())
            flush();
        const std::size_t taken = std::min(count, buffer.size() - used);
        std::memset(buffer.data() + used, ' ', taken);
        used += taken;
        count -= taken;
    }
}

} // namespace vude
