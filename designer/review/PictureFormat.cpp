/*
 * Turns a drawn picture into the bytes of a file, and maps formats to file extensions and back. A
 * picture is first enlarged by scaledPicture, then given to encodePicture, which converts it to
 * the pixel layout its encoder reads. For PNG, withPalette tries to reduce it to indexed colours,
 * and the picture is written as it is when that gives nothing.
 */
#include "review/PictureFormat.h"

#include "icons/BmpWriter.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <array>
#include <cstring>

namespace vude {

namespace {

// `suffix` must be in lower case, as only the text's characters are folded: 'P' (0x50) | 0x20 is
// 'p' (0x70), while '.' (0x2E) has that bit already.
bool endsWithIgnoringCase(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length &&
           std::equal(text.end() - static_cast<std::ptrdiff_t>(length), text.end(), suffix,
                      [](char a, char b) { return (a | 0x20) == b; });
}

// The colours of the picture as a palette, and each pixel as its colour's index; none
// when there are more than 256 colours. A screen shows few colours, mostly in runs, so
// each pixel is looked up only when it differs from the one before, in a small table.
std::optional<QImage> withPalette(const QImage& picture) {
    // With at most 256 of 1024 slots in use, a search always reaches either its colour or a free
    // slot, so the probing below ends.
    constexpr std::size_t Slots = 1024; // four times the colours a palette holds
    std::array<QRgb, Slots> slotColour{};
    std::array<int, Slots> slotIndex;
    slotIndex.fill(-1);
    QList<QRgb> palette;
    QImage indexed(picture.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return std::nullopt;
    QRgb previous = 0;
    uchar previousIndex = 0;
    bool havePrevious = false;
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        // The rows are read as 32-bit pixels, so the picture must be in such a format;
        // encodePicture converts it before this is called.
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const QRgb colour = row[x] | 0xFF000000u;
            if (!havePrevious || colour != previous) {
                // The product wraps at 32 bits and the shift keeps its top ten bits, a slot from 0
                // to 1023.
                std::size_t slot = (colour * 2654435761u) >> 22 & (Slots - 1);
                // Colours that fall on the same slot move on to the next, from the last slot back
                // to the first. Nothing is taken out of the table, so a free slot proves that the
                // colour is new.
                while (slotIndex[slot] >= 0 && slotColour[slot] != colour)
                    slot = (slot + 1) & (Slots - 1);
                if (slotIndex[slot] < 0) {
                    // The 257th colour ends the attempt. Up to there the indexes are 0 to 255 and
                    // fit the byte of a pixel.
                    if (palette.size() == 256)
                        return std::nullopt;
                    slotColour[slot] = colour;
                    slotIndex[slot] = static_cast<int>(palette.size());
                    palette.append(colour);
                }
                previous = colour;
                previousIndex = static_cast<uchar>(slotIndex[slot]);
                havePrevious = true;
            }
            out[x] = previousIndex;
        }
    }
    indexed.setColorTable(palette);
    return indexed;
}

QByteArray encodePng(const QImage& picture) {
    const std::optional<QImage> indexed = withPalette(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(indexed ? *indexed : picture);
    return bytes;
}

} // namespace

std::optional<PictureFormat> formatNamedBy(const std::string& path) {
    if (endsWithIgnoringCase(path, ".png"))
        return PictureFormat::Png;
    if (endsWithIgnoringCase(path, ".bmp"))
        return PictureFormat::Bmp;
    return std::nullopt;
}

const char* extensionOf(PictureFormat format) {
    return format == PictureFormat::Png ? ".png" : ".bmp";
}

std::optional<QImage> scaledPicture(const QImage& picture, int scale) {
    // The sizes are widened to 64 bits before they are multiplied. A picture of 4096 x 4096 at
    // scale 2 has exactly MaxPicturePixels and is still made; at scale 3 it is refused.
    const auto width = static_cast<std::uint64_t>(picture.width()) * static_cast<unsigned>(scale);
    const auto height = static_cast<std::uint64_t>(picture.height()) * static_cast<unsigned>(scale);
    if (scale < 1 || width * height > MaxPicturePixels)
        return std::nullopt;
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    if (scale == 1)
        return opaque;
    QImage scaled(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (scaled.isNull())
        return std::nullopt;
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        // At scale 3, the pixel at x = 2, y = 1 fills columns 6 to 8 of row 3, and rows 4 and 5
        // are then copied from row 3.
        auto* first = reinterpret_cast<QRgb*>(scaled.scanLine(y * scale));
        for (int x = 0; x < opaque.width(); ++x)
            std::fill_n(first + static_cast<std::ptrdiff_t>(x) * scale, scale, row[x]);
        // The other rows of the square repeat the first.
        for (int repeat = 1; repeat < scale; ++repeat)
            std::memcpy(scaled.scanLine(y * scale + repeat), first,
                        static_cast<std::size_t>(scaled.bytesPerLine()));
    }
    return scaled;
}

QByteArray encodePicture(const QImage& picture, PictureFormat format) {
    if (format == PictureFormat::Bmp)
        return bmp::encodeBitmap24(picture.convertToFormat(QImage::Format_ARGB32));
    // A copy only for a picture in another format.
    return encodePng(picture.convertToFormat(QImage::Format_RGB32));
}

} // namespace vude
