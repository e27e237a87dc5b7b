/*
 * Decodes a bitmap file in memory in three steps: the header is read into a layout, an image of
 * that size is allocated, and the pixels are filled in by the run-length decoder or by the row
 * decoder here. The layout is read first because both decoders take the palette, the pixel offset
 * and the order of rows from it. A step that fails ends the work with a null image and its error,
 * so a partly decoded image is not returned.
 */
#include "icons/BmpReader.h"

#include "icons/BmpBytes.h"
#include "icons/BmpLayout.h"
#include "icons/BmpRunLength.h"

namespace vude::bmp {

namespace {

// 1, 4 and 8 bits: the index of pixel x, packed from the high bits of each byte down.
std::uint8_t paletteIndex(const std::uint8_t* row, int x, int bitsPerPixel) {
    // With 4 bits, pixel 3 starts at bit 12: byte 1, shift 8 - 4 - 4 = 0, the low nibble. With 1
    // bit, pixel 10 is in byte 1 with shift 8 - 1 - 2 = 5.
    const int firstBit = x * bitsPerPixel;
    const int shift = 8 - bitsPerPixel - firstBit % 8;
    return static_cast<std::uint8_t>((row[firstBit / 8] >> shift) & ((1 << bitsPerPixel) - 1));
}

QRgb maskedColour(const BitmapLayout& layout, std::uint32_t pixel) {
    // Without an alpha mask there is no opacity to extract, so the pixel is fully opaque.
    const int opacity = layout.alpha.present() ? layout.alpha.extract(pixel) : 255;
    return qRgba(layout.red.extract(pixel), layout.green.extract(pixel), layout.blue.extract(pixel),
                 opacity);
}

void decodeRow(const BitmapLayout& layout, const std::uint8_t* row, QRgb* line) {
    for (int x = 0; x < layout.width; ++x) {
        switch (layout.bitsPerPixel) {
        case 16:
            line[x] = maskedColour(layout, littleEndian16(row + 2 * x));
            break;
        case 24:
            // The file stores blue, green, red, so the red byte is the third.
            line[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            break;
        case 32:
            line[x] = maskedColour(layout, littleEndian32(row + 4 * x));
            break;
        default:
            line[x] = layout.palette[paletteIndex(row, x, layout.bitsPerPixel)];
        }
    }
}

// The layout has checked that the file holds every row.
void decodeUncompressed(const ByteView& file, const BitmapLayout& layout, QImage& image) {
    const std::uint64_t rowBytes = layout.rowBytes();
    for (int fileRow = 0; fileRow < layout.height; ++fileRow) {
        // The row offset is computed in 64 bits because rowBytes is 64 bits wide.
        const std::uint8_t* row = file.at(layout.pixelOffset + fileRow * rowBytes);
        decodeRow(layout, row, reinterpret_cast<QRgb*>(image.scanLine(layout.imageRowOf(fileRow))));
    }
}

bool anyPixelHasOpacity(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return true;
    }
    return false;
}

void makeOpaque(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xFF000000u;
    }
}

} // namespace

DecodedBitmap decodeBitmap(const std::uint8_t* data, std::size_t size) {
    const ByteView file(data, size);
    BitmapLayout layout;
    if (const kxDIBError error = readLayout(file, layout); error != kxDIBError::None)
        return {QImage(), error};

    QImage image(layout.width, layout.height, QImage::Format_ARGB32);
    // QImage is null when its pixels cannot be allocated; scanLine must not be reached then.
    if (image.isNull())
        return {QImage(), kxDIBError::TooLarge};

    if (layout.compression == Compression::Rle8 || layout.compression == Compression::Rle4) {
        // A new QImage has undefined pixels, and the run-length data may skip some of them.
        image.fill(layout.palette[0]);
        if (const kxDIBError error = decodeRunLength(file, layout, image);
            error != kxDIBError::None)
            return {QImage(), error};
    } else {
        decodeUncompressed(file, layout, image);
        // One pixel with a nonzero alpha is enough to keep every alpha value as read.
        if (layout.opaqueWhenAlphaIsAllZero && !anyPixelHasOpacity(image))
            makeOpaque(image);
    }
    return {image, kxDIBError::None};
}

} // namespace vude::bmp
