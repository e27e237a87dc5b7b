/*
 * Turns the headers of a bitmap file into a BitmapLayout, without decoding any pixel. readLayout
 * goes through the file in order: signature, header size, sides, depth and compression, masks,
 * palette and finally the place of the pixels. Each step relies on the checks before it, and the
 * first failure ends the reading, so a layout may be partly filled when an error is returned.
 */
#include "icons/BmpLayout.h"

#include <bit>

namespace vude::bmp {

namespace {

constexpr std::uint64_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
// Every info header starts with the 40 bytes of BITMAPINFOHEADER; the masks follow them,
// inside the larger headers and after the 40-byte one.
constexpr std::uint64_t MasksOffset = FileHeaderSize + InfoHeaderSize;
constexpr std::uint64_t ColourMasksSize = 12;
// The smallest header that holds an alpha mask after the three colour masks.
constexpr std::uint32_t HeaderSizeWithAlphaMask = 56;

// 52 is the 40-byte header with three 4-byte colour masks added, and 56 adds the alpha mask to
// those.
bool isKnownHeaderSize(std::uint32_t size) {
    return size == CoreHeaderSize || size == InfoHeaderSize || size == 52 ||
           size == HeaderSizeWithAlphaMask || size == 108 || size == 124;
}

// The compression comes unchecked from the file; a value outside the enum matches no case and ends
// at the final false.
bool isSupported(int bitsPerPixel, std::uint32_t compression) {
    switch (static_cast<Compression>(compression)) {
    case Compression::Rgb:
        return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
               bitsPerPixel == 24 || bitsPerPixel == 32;
    case Compression::Rle8:
        return bitsPerPixel == 8;
    case Compression::Rle4:
        return bitsPerPixel == 4;
    case Compression::BitFields:
        return bitsPerPixel == 16 || bitsPerPixel == 32;
    }
    return false;
}

// A zero width or height is no picture at all; a side past MaxSide would let a small
// file make us allocate without bound. The height's sign gives the row order.
kxDIBError setSides(std::int64_t width, std::int64_t height, BitmapLayout& layout) {
    // The height was widened to 64 bits by the caller, so even the lowest 32-bit value can be
    // negated without overflow.
    const std::int64_t rows = height < 0 ? -height : height;
    if (width < 1 || rows < 1)
        return kxDIBError::NotABitmap;
    if (width > kxDIB::MaxSide || rows > kxDIB::MaxSide)
        return kxDIBError::TooLarge;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(rows);
    layout.topDown = height < 0;
    return kxDIBError::None;
}

// Needs the depth and compression already set in the layout. Palette and 24-bit bitmaps match no
// branch and keep their masks absent.
void setMasks(const ByteView& file, std::uint32_t headerSize, BitmapLayout& layout) {
    if (layout.compression == Compression::BitFields) {
        layout.red = ChannelMask(file.u32(MasksOffset));
        layout.green = ChannelMask(file.u32(MasksOffset + 4));
        layout.blue = ChannelMask(file.u32(MasksOffset + 8));
        // Only 32-bit pixels carry an opacity.
        if (layout.bitsPerPixel == 32 && headerSize >= HeaderSizeWithAlphaMask)
            layout.alpha = ChannelMask(file.u32(MasksOffset + ColourMasksSize));
    } else if (layout.bitsPerPixel == 16) {
        // Five bits for each channel with red highest; the top bit of the pixel belongs to none of
        // them.
        layout.red = ChannelMask(0x7C00);
        layout.green = ChannelMask(0x03E0);
        layout.blue = ChannelMask(0x001F);
    } else if (layout.bitsPerPixel == 32) {
        layout.red = ChannelMask(0x00FF0000);
        layout.green = ChannelMask(0x0000FF00);
        layout.blue = ChannelMask(0x000000FF);
        layout.alpha = ChannelMask(0xFF000000);
        layout.opaqueWhenAlphaIsAllZero = true;
    }
}

// A colour count of 0 means the full palette; a larger count than the depth can index
// is cut to it. The core header's entries are 3 bytes, the others' 4.
kxDIBError readPalette(const ByteView& file, std::uint64_t start, std::uint32_t headerSize,
                       std::uint32_t colourCount, BitmapLayout& layout, std::uint64_t& end) {
    // Called only for depths of 8 bits or fewer, so this is at most 256, the size of the palette
    // array.
    const std::uint32_t fullPalette = 1u << layout.bitsPerPixel;
    const std::uint32_t entries =
        colourCount == 0 || colourCount > fullPalette ? fullPalette : colourCount;
    const std::uint64_t entrySize = headerSize == CoreHeaderSize ? 3 : 4;
    // Checked for the whole table at once, because a read past the end would give 0 and pass for
    // black.
    if (!file.holds(start, entries * entrySize))
        return kxDIBError::Truncated;
    layout.palette.fill(qRgb(0, 0, 0));
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint64_t entry = start + i * entrySize;
        // The file stores blue, green, red; the fourth byte of the longer entries is skipped.
        layout.palette[i] = qRgb(file.u8(entry + 2), file.u8(entry + 1), file.u8(entry));
    }
    // Sixteen 4-byte entries starting at byte 54 end at 118.
    end = start + entries * entrySize;
    return kxDIBError::None;
}

} // namespace

// The mask 0x03E0 gives shift 5 and maximum 31. A zero mask is kept apart because countr_zero
// would return 32, and shifting a 32-bit value by 32 is undefined. The maximum is computed from
// shift, so shift must stay declared before it.
ChannelMask::ChannelMask(std::uint32_t fieldMask)
    : mask(fieldMask), shift(fieldMask == 0 ? 0 : std::countr_zero(fieldMask)),
      maximum(fieldMask >> shift) {}

// Adding half the maximum rounds to the nearest: 16 in a 5-bit field gives (16 * 255 + 15) / 31 =
// 132. The product is taken in 64 bits because a wide mask would overflow 32. An absent channel
// reads as 0 and never reaches the division.
std::uint8_t ChannelMask::extract(std::uint32_t pixel) const {
    if (maximum == 0)
        return 0;
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
}

std::uint64_t BitmapLayout::rowBytes() const {
    // Rounds the bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so (120 + 31) /
    // 32 * 4 = 16 bytes, one of them padding.
    return (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

kxDIBError readLayout(const ByteView& file, BitmapLayout& layout) {
    if (file.size() < 2 || file.u8(0) != 'B' || file.u8(1) != 'M')
        return kxDIBError::NotABitmap;
    // The 4 bytes after the file header hold the info header's own size, which decides how
    // everything behind them is read.
    if (!file.holds(0, FileHeaderSize + 4))
        return kxDIBError::Truncated;
    const std::uint32_t headerSize = file.u32(FileHeaderSize);
    if (!isKnownHeaderSize(headerSize))
        return kxDIBError::Unsupported;
    if (!file.holds(FileHeaderSize, headerSize))
        return kxDIBError::Truncated;

    const bool core = headerSize == CoreHeaderSize;
    // The core header has 16-bit sides, so its fields sit at other offsets. They are read
    // unsigned, which means that a core bitmap is never top-down.
    const std::int64_t width = core ? file.u16(18) : file.i32(18);
    const std::int64_t height = core ? file.u16(20) : file.i32(22);
    const int bitsPerPixel = core ? file.u16(24) : file.u16(28);
    const std::uint32_t compression = core ? 0 : file.u32(30);
    const std::uint32_t colourCount = core ? 0 : file.u32(46);

    if (const kxDIBError error = setSides(width, height, layout); error != kxDIBError::None)
        return error;
    if (!isSupported(bitsPerPixel, compression))
        return kxDIBError::Unsupported;
    layout.bitsPerPixel = bitsPerPixel;
    layout.compression = static_cast<Compression>(compression);

    // Masks that follow a 40-byte header take bytes 54 to 65, so the palette or pixels can start
    // at 66 at the earliest. Larger headers already count their masks in their size.
    std::uint64_t headersEnd = FileHeaderSize + headerSize;
    if (layout.compression == Compression::BitFields && headerSize == InfoHeaderSize) {
        if (!file.holds(headersEnd, ColourMasksSize))
            return kxDIBError::Truncated;
        headersEnd += ColourMasksSize;
    }
    setMasks(file, headerSize, layout);

    // Stays at the end of the headers for depths above 8 bits, where no palette is read.
    std::uint64_t paletteEnd = headersEnd;
    if (bitsPerPixel <= 8) {
        const kxDIBError error =
            readPalette(file, headersEnd, headerSize, colourCount, layout, paletteEnd);
        if (error != kxDIBError::None)
            return error;
    }

    // Hand-made files sometimes leave the pixel offset 0; the pixels then follow the
    // palette.
    const std::uint64_t declaredOffset = file.u32(10);
    // Any offset that points inside the headers gives way to the end of the palette, not only 0.
    const std::uint64_t pixelOffset = declaredOffset >= headersEnd ? declaredOffset : paletteEnd;
    const bool compressed =
        layout.compression == Compression::Rle8 || layout.compression == Compression::Rle4;
    // The headers do not tell the length of compressed rows, so for those only the start of the
    // pixels is checked to lie within the file.
    const std::uint64_t pixelBytes = compressed ? 0 : layout.rowBytes() * layout.height;
    if (!file.holds(pixelOffset, pixelBytes))
        return kxDIBError::Truncated;
    layout.pixelOffset = static_cast<std::size_t>(pixelOffset);
    return kxDIBError::None;
}

} // namespace vude::bmp
