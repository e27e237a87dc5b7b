// Fuzzes the Windows bitmap frame reader: beyond what every reader promises, an accepted
// bitmap never has the old 12-byte header and never more colours than the 256-entry table.
#include "FrameFuzzHarness.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace reelmake;
    FrameHeader header;
    if (!fuzz::readChecked(readBmpFrame, data, size, header))
        return 0;
    const BITMAPINFOHEADER& info = header.bmiHeader;
    fuzz::check(info.biSize != 12 && (info.biClrUsed & 0xFFFF) <= 256);
    return 0;
}
