#include "common/FileCalls.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/random.h>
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
    // The kernel's random source; twelve hexadecimal digits. Asked directly: making a
    // std::random_device costs far more than the bytes it reads, which a run that writes
    // thousands of files feels. The device is there for a kernel without getrandom.
    std::array<std::uint32_t, 2> bits{};
    if (::getrandom(bits.data(), sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
        std::random_device random;
        bits = {random(), random()};
    }
    std::array<char, 13> name{};
    std::snprintf(name.data(), name.size(), "%06x%06x", bits[0] & 0xFFFFFFu, bits[1] & 0xFFFFFFu);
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
