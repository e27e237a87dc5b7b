/*
 * Runs a frame reader on bytes held in memory, counts the errors it reports, and traps when that
 * count or the size of the result breaks the readers' contract.
 */
#include "FrameFuzzHarness.h"

#include "core/ErrorMessages.h"

#include <sstream>
#include <string>

namespace reelmake::fuzz {

void check(bool promise) {
    if (!promise)
        __builtin_trap();
}

std::optional<FrameBits> readChecked(StreamReader read, const std::uint8_t* data, std::size_t size,
                                     FrameHeader& header) {
    int errorsShown = 0;
    const ErrorHandler previous =
        installErrorHandler([&errorsShown](int, const std::string&) { ++errorsShown; });
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    std::optional<FrameBits> bits = read(file, header);
    // The counting handler refers to the local errorsShown, so it must be replaced before this
    // function returns.
    installErrorHandler(previous);

    check(errorsShown == (bits ? 0 : 1));
    if (bits)
        check(bits->size() == header.bmiHeader.biSizeImage && bits->size() <= MaxFrameBytes);
    return bits;
}

} // namespace reelmake::fuzz
