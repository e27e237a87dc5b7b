#include "codegen/SourceFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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

namespace {

// Copies `text` to `out` with each "\n" made CR LF and answers where the copy ends; `out`
// has room for twice the text. Lines here are a few dozen bytes long, so the text is taken
// eight bytes at a time: a word without a line feed is copied whole, and one with a line
// feed is copied up to it, the line end written, and the rest taken again from there.
char* copyWithCrLf(std::string_view text, char* out) {
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t LineFeeds = '\n' * Ones;
    const char* in = text.data();
    const char* const end = in + text.size();
    if constexpr (std::endian::native == std::endian::little) {
        while (end - in >= 8) {
            std::uint64_t word;
            std::memcpy(&word, in, 8);
            std::memcpy(out, &word, 8);
            // The lowest byte flagged is the first line feed; a byte above a true one may
            // be flagged falsely, never one below.
            const std::uint64_t differences = word ^ LineFeeds;
            const std::uint64_t flagged = (differences - Ones) & ~differences & (Ones << 7);
            if (flagged == 0) {
                in += 8;
                out += 8;
                continue;
            }
            const int at = std::countr_zero(flagged) / 8;
            out[at] = '\r';
            out[at + 1] = '\n';
            in += at + 1;
            out += at + 2;
        }
    }
    for (; in != end; ++in) {
        if (*in == '\n')
            *out++ = '\r';
        *out++ = *in;
    }
    return out;
}

} // namespace

void SourceFile::flush() {
    const std::string_view text(buffer.data(), used);
    used = 0;
    if (!file)
        return;
    const char* const converted = copyWithCrLf(text, withLineEnds.data());
    file->write(std::string_view(withLineEnds.data(),
                                 static_cast<std::size_t>(converted - withLineEnds.data())));
}

// Lays `count` bytes into the buffer in pieces, flushing it whenever it is full;
// `lay(at, done, taken)` writes bytes `done` to `done + taken` of them at `at`.
template <typename Lay> void SourceFile::layFlushing(std::size_t count, Lay lay) {
    for (std::size_t done = 0; done < count;) {
        if (used == buffer.size())
            flush();
        const std::size_t taken = std::min(count - done, buffer.size() - used);
        lay(buffer.data() + used, done, taken);
        used += taken;
        done += taken;
    }
}

void SourceFile::appendFlushing(std::string_view bytes) {
    layFlushing(bytes.size(), [bytes](char* at, std::size_t done, std::size_t taken) {
        std::memcpy(at, bytes.data() + done, taken);
    });
}

void SourceFile::appendBlanksFlushing(std::size_t count) {
    layFlushing(count,
                [](char* at, std::size_t, std::size_t taken) { std::memset(at, ' ', taken); });
}

} // namespace vude
