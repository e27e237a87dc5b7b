/*
 * Forwards each call to the system through a replaceable object, leaving errno for the caller to
 * read.
 */
#include "common/FileCalls.h"

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace vude {

namespace {

FileCalls systemCalls;
FileCalls* current = &systemCalls;

} // namespace

ssize_t FileCalls::read(int descriptor, void* buffer, std::size_t size) {
    return ::read(descriptor, buffer, size);
}

int FileCalls::rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int FileCalls::exchange(const char* first, const char* second) {
    // Both paths must exist: with either missing the call fails with ENOENT and swaps nothing.
    return ::renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE);
}

std::string FileCalls::unpredictableName() {
    // The kernel's random source, through std::random_device; twelve hexadecimal digits.
    std::random_device random;
    std::array<char, 13> name{};
    // The mask leaves at most six digits and the padding fills them, 0x1a giving "00001a", so
    // twelve digits and the terminator fit exactly.
    std::snprintf(name.data(), name.size(), "%06x%06x", random() & 0xFFFFFFu, random() & 0xFFFFFFu);
    return name.data();
}

int FileCalls::syncFileSystem(int descriptor) {
    return ::syncfs(descriptor);
}

FileCalls& fileCalls() {
    return *current;
}

FileCallsOverride::FileCallsOverride(FileCalls& calls) : previous(current) {
    // Overrides may nest, provided they end in reverse order.
    current = &calls;
}

FileCallsOverride::~FileCallsOverride() {
    current = previous;
}

} // namespace vude
