// Fuzzes the Windows bitmap reader, then checks what it promises: a refused input leaves
// the bitmap empty, an accepted one stays within MaxSide, and the 24-bit file the writer
// would store from it reads back with the same colours, opaque. A few bytes of run-length
// data can make a bitmap of MaxSide x MaxSide; the copy is checked only up to
// LargestCheckedCopy pixels so that such inputs do not stall the fuzzer.
#include "FuzzTarget.h"
#include "icons/BmpWriter.h"
#include "icons/kxDIB.h"

namespace {

using namespace vude;

constexpr int LargestCheckedCopy = 1 << 20;

void check(bool promise) {
    if (!promise)
        __builtin_trap();
}

void checkStoredCopy(const kxDIB& bitmap) {
    const QByteArray stored = bmp::encodeBitmap24(bitmap.image());
    kxDIB copy;
    check(copy.ReadBMPData(stored.constData(), static_cast<std::size_t>(stored.size())) ==
          kxDIBError::None);
    check(copy.GetBMPWidth() == bitmap.GetBMPWidth() &&
          copy.GetBMPHeight() == bitmap.GetBMPHeight());
    for (int y = 0; y < bitmap.GetBMPHeight(); ++y)
        for (int x = 0; x < bitmap.GetBMPWidth(); ++x)
            check(copy.GetPixel(x, y) == bitmap.GetPixel(x, y) && copy.GetTrns(x, y) == 255);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kxDIB bitmap;
    const kxDIBError error = bitmap.ReadBMPData(reinterpret_cast<const char*>(data), size);
    if (error != kxDIBError::None) {
        check(!bitmap.IsInitialised() && bitmap.GetBMPWidth() == 0 && bitmap.GetBMPHeight() == 0);
        return 0;
    }
    check(bitmap.IsInitialised());
    check(bitmap.GetBMPWidth() >= 1 && bitmap.GetBMPWidth() <= kxDIB::MaxSide);
    check(bitmap.GetBMPHeight() >= 1 && bitmap.GetBMPHeight() <= kxDIB::MaxSide);
    check(bitmap.image().format() == QImage::Format_ARGB32);
    if (bitmap.GetBMPWidth() * bitmap.GetBMPHeight() <= LargestCheckedCopy)
        checkStoredCopy(bitmap);
    return 0;
}
