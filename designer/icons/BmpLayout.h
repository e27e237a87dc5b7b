#pragma once

#include "icons/BmpBytes.h"
#include "icons/kxDIB.h"

#include <QColor>
#include <array>
#include <cstddef>
#include <cstdint>

namespace vude::bmp {

// The compression field of the info header; the core header knows only uncompressed.
enum class Compression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// Where one colour channel lies in a 16- or 32-bit pixel, scaled so that the full field
// gives 255: a 5-bit value v reads as v * 255 / 31, rounded.
class ChannelMask {
public:
    ChannelMask() = default;
    explicit ChannelMask(std::uint32_t fieldMask);

    bool present() const { return mask != 0; }
    std::uint8_t extract(std::uint32_t pixel) const;

private:
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0;
};

// What the headers say about a bitmap, already checked against each other and against
// the size of the file.
struct BitmapLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    Compression compression = Compression::Rgb;

    // 16 and 32 bits. Without an alpha mask every pixel is opaque.
    ChannelMask red, green, blue, alpha;
    // 32-bit BI_RGB: the fourth byte is the opacity only when some pixel has one that is
    // not zero; writers that leave it zero mean an opaque bitmap.
    bool opaqueWhenAlphaIsAllZero = false;

    // 1, 4 and 8 bits. Indexes past the file's palette read as opaque black.
    std::array<QRgb, 256> palette{};

    std::size_t pixelOffset = 0;
    // Uncompressed rows are padded to 4 bytes.
    std::uint64_t rowBytes() const;
    // Rows are stored bottom-up unless the height was negative.
    int imageRowOf(int fileRow) const { return topDown ? fileRow : height - 1 - fileRow; }
};

// Reads the file header, the info header, the masks and the palette. Refuses with
// NotABitmap a file without the "BM" signature or with a width or height of 0 or less,
// with TooLarge a side past MaxSide (before anything is allocated), with Unsupported the
// header sizes, depths and compressions not read here, and with Truncated a file that
// ends before its headers, its palette or, uncompressed, its last row.
kxDIBError readLayout(const ByteView& file, BitmapLayout& layout);

} // namespace vude::bmp
