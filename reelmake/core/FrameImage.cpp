/*
 * Draws a frame's stored bits into a QImage, one pixel at a time. The header is checked against
 * the length of the bits first, and the row and pixel loops rely on that check for staying inside
 * the buffer. Each output row is matched to its stored row, and pixelOf then decodes single pixels
 * by bit count.
 */
#include "core/FrameImage.h"

#include "core/FrameFormat.h"

namespace reelmake {

namespace {

// The colour of pixel `x` of a row of bits of `bitCount` bits each, as 0xffRRGGBB.
QRgb pixelOf(const std::uint8_t* row, int x, int bitCount, const Palette& palette) {
    switch (bitCount) {
    case 1:
    case 4:
    case 8: {
        const int bitOffset = x * bitCount;
        const int shift = 8 - bitCount - bitOffset % 8;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 starts at bit 12, so byte
        // 1 is shifted by 0 and its low half is the index.
        const int index = (row[bitOffset / 8] >> shift) & ((1 << bitCount) - 1);
        return palette[static_cast<std::size_t>(index)];
    }
    case 16: {
        const unsigned value = row[x * 2] | unsigned(row[x * 2 + 1]) << 8;
        // Repeating the top bits at the bottom spreads 0..31 over 0..255: 31 gives 255, 16 gives
        // 132.
        const auto widen = [](unsigned five) { return (five << 3) | (five >> 2); };
        return qRgb(int(widen(value >> 10 & 31)), int(widen(value >> 5 & 31)),
                    int(widen(value & 31)));
    }
    default: {
        const std::uint8_t* pixel = row + x * (bitCount / 8);
        return qRgb(pixel[2], pixel[1], pixel[0]);
    }
    }
}

} // namespace

QImage frameImage(const FrameHeader& header, const FrameBits& bits) {
    const int width = widthOf(header);
    const int height = heightOf(header);
    const std::size_t rowBytes = rowBytesOf(header);
    if (!holdsWholePicture(header, bits.size()))
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const Palette palette = paletteOf(header);
    const int bitCount = header.bmiHeader.biBitCount;
    for (int y = 0; y < height; ++y) {
        // With 4 rows stored bottom-up, shown row 0 is stored row 3.
        const int stored = isBottomUp(header) ? height - 1 - y : y;
        const std::uint8_t* row = bits.data() + rowBytes * static_cast<std::size_t>(stored);
        auto* shown = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            shown[x] = pixelOf(row, x, bitCount, palette);
    }
    return image;
}

} // namespace reelmake
