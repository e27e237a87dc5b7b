// Fuzzes the Windows bitmap frame reader: beyond what every reader promises, an accepted
// bitmap never has the old 12-byte header, never more colours than the 256-entry table and
// always a picture: no side of 0 or of -2147483648.
#include "FrameFuzzHarness.h"
#include "FuzzTarget.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace reelmake;
    FrameHeader header;
    if (!fuzz::readChecked(readBmpFrame, data, size, header))
        return 0;
    const BITMAPINFOHEADER& info = header.bmiHeader;
    fuzz::check(info.biSize != 12 && (info.biClrUsed & 0xFFFF) <= 256);
    constexpr std::int32_t NoCounterpart = std::numeric_limits<std::int32_t>::min();
    fuzz::check(info.biWidth != 0 && info.biHeight != 0 && info.biWidth != NoCounterpart &&
                info.biHeight != NoCounterpart);
    return 0;
}
