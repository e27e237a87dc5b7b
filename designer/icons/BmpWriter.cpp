/*
 * Builds the bitmap file in one byte array, strictly front to back: file header, info header, then
 * the pixel rows. Nothing is patched afterwards, so the sizes are worked out before the first
 * append, and the order and width of the appends are the file format itself.
 */
#include "icons/BmpWriter.h"

#include "icons/BmpBytes.h"

#include <cstdint>

namespace vude::bmp {

namespace {

constexpr std::uint32_t HeadersSize = 14 + 40;
constexpr std::uint32_t PixelsPerMetre = 2835;

} // namespace

QByteArray encodeBitmap24(const QImage& image) {
    // MaxSide keeps these far inside 32 bits.
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // Rounds the row up to a multiple of 4: width 5 gives 15 bytes, and (15 + 3) / 4 * 4 = 16.
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowBytes * height;

    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(HeadersSize + pixelBytes));
    bytes.append("BM");
    appendLittleEndian32(bytes, HeadersSize + pixelBytes);
    appendLittleEndian32(bytes, 0); // reserved
    appendLittleEndian32(bytes, HeadersSize);

    appendLittleEndian32(bytes, 40);
    appendLittleEndian32(bytes, width);
    appendLittleEndian32(bytes, height); // positive: bottom-up
    appendLittleEndian16(bytes, 1);      // planes
    appendLittleEndian16(bytes, 24);     // bits per pixel
    appendLittleEndian32(bytes, 0);      // BI_RGB
    appendLittleEndian32(bytes, pixelBytes);
    appendLittleEndian32(bytes, PixelsPerMetre);
    appendLittleEndian32(bytes, PixelsPerMetre);
    appendLittleEndian32(bytes, 0); // colours used
    appendLittleEndian32(bytes, 0); // colours important

    // Holds 0 to 3 zero bytes: one for width 5, none for width 4.
    const QByteArray padding(rowBytes - width * 3, '\0');
    // The positive height in the header promises the bottom row first, so the image is walked
    // upwards.
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            bytes.append(static_cast<char>(qBlue(line[x])));
            bytes.append(static_cast<char>(qGreen(line[x])));
            bytes.append(static_cast<char>(qRed(line[x])));
        }
        bytes.append(padding);
    }
    return bytes;
}

} // namespace vude::bmp
