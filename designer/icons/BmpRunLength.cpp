#include "icons/BmpRunLength.h"

#include <algorithm>

namespace vude::bmp {

namespace {

// The second byte of a pair whose first byte is 0.
enum Escape : std::uint8_t { EndOfLine = 0, EndOfBitmap = 1, Delta = 2 };

// Puts palette indexes one after the other along the rows, from the bottom row up (or
// the top row down), dropping those that fall outside the image. The position stops at
// the end of the row so that endless runs cannot make it overflow.
class RunPainter {
public:
    RunPainter(const BitmapLayout& layout, QImage& image) : layout(layout), image(image) {}

    bool pastLastRow() const { return row >= layout.height; }

    void put(std::uint8_t index) {
        if (x < layout.width) {
            reinterpret_cast<QRgb*>(image.scanLine(layout.imageRowOf(row)))[x] =
                layout.palette[index];
            ++x;
        }
    }
    void nextLine() {
        x = 0;
        ++row;
    }
    void move(int right, int down) {
        x = std::min(x + right, layout.width);
        row += down;
    }

private:
    const BitmapLayout& layout;
    QImage& image;
    int x = 0;
    int row = 0;
};

// RLE4 packs two indexes in a byte, the high nibble first; `i` counts indexes.
std::uint8_t indexIn(std::uint8_t byte, int i, bool fourBits) {
    if (!fourBits)
        return byte;
    return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

} // namespace

kxDIBError decodeRunLength(const ByteView& file, const BitmapLayout& layout, QImage& image) {
    const bool fourBits = layout.compression == Compression::Rle4;
    RunPainter painter(layout, image);
    std::uint64_t position = layout.pixelOffset;
    while (!painter.pastLastRow()) {
        if (!file.holds(position, 2))
            return kxDIBError::Truncated;
        const std::uint8_t count = file.u8(position);
        const std::uint8_t second = file.u8(position + 1);
        position += 2;
        if (count > 0) {
            // A run repeats the index (or, for RLE4, the two indexes in turn).
            for (int i = 0; i < count; ++i)
                painter.put(indexIn(second, i, fourBits));
            continue;
        }
        switch (second) {
        case EndOfLine:
            painter.nextLine();
            break;
        case EndOfBitmap:
            return kxDIBError::None;
        case Delta:
            if (!file.holds(position, 2))
                return kxDIBError::Truncated;
            painter.move(file.u8(position), file.u8(position + 1));
            position += 2;
            break;
        default: {
            // Absolute mode: `second` indexes follow, padded to a 2-byte boundary.
            const std::uint64_t bytes = fourBits ? (second + 1) / 2 : second;
            if (!file.holds(position, bytes))
                return kxDIBError::Truncated;
            for (int i = 0; i < second; ++i)
                painter.put(indexIn(file.u8(position + (fourBits ? i / 2 : i)), i, fourBits));
            position += (bytes + 1) / 2 * 2;
        }
        }
    }
    return kxDIBError::None;
}

} // namespace vude::bmp
