// Fuzzes the Targa frame reader: beyond what every reader promises, an accepted image is a
// 24-bit bitmap of at least one pixel, of rows padded to four bytes with an empty colour
// table.
#include "FrameFuzzHarness.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace reelmake;
    FrameHeader header;
    if (!fuzz::readChecked(readTgaFrame, data, size, header))
        return 0;
    const BITMAPINFOHEADER& info = header.bmiHeader;
    fuzz::check(info.biBitCount == 24 && info.biPlanes == 1 && info.biWidth > 0 &&
                info.biHeight > 0);
    const auto rowBytes = (static_cast<std::uint64_t>(info.biWidth) * 3 + 3) / 4 * 4;
    fuzz::check(info.biSizeImage == rowBytes * static_cast<std::uint64_t>(info.biHeight));
    for (const RGBQUAD& entry : header.bmiColors)
        fuzz::check(entry.rgbBlue == 0 && entry.rgbGreen == 0 && entry.rgbRed == 0);
    return 0;
}
