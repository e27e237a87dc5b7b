/*
 * Compares two pictures pixel by pixel, as numbers and as a marked picture. Both entry points
 * build an Overlay, which converts the pictures to one pixel format and takes the larger width and
 * height, and both get their differing pixels from its forEachDifference. The count and the marks
 * therefore follow the same rule.
 */
#include "review/PictureDifference.h"

#include <algorithm>
#include <cstring>

namespace vude {

namespace {

constexpr QRgb Marked = 0xFFFF00FF;

// The two pictures as opaque RGB32 over the size of both.
struct Overlay {
    QImage before;
    QImage after;
    int width;
    int height;

    Overlay(const QImage& first, const QImage& second)
        : before(first.convertToFormat(QImage::Format_RGB32)),
          after(second.convertToFormat(QImage::Format_RGB32)),
          width(std::max(first.width(), second.width())),
          height(std::max(first.height(), second.height())) {}

    static const QRgb* rowOf(const QImage& picture, int y) {
        return y < picture.height() ? reinterpret_cast<const QRgb*>(picture.constScanLine(y))
                                    : nullptr;
    }

    // Calls `differs(x, y)` for each pixel that differs in row y.
    template <typename Visit> void forEachDifference(int y, Visit differs) const {
        // A row below the end of a picture is null, which makes `common` 0 and every pixel of the
        // other picture's row a difference.
        const QRgb* first = rowOf(before, y);
        const QRgb* second = rowOf(after, y);
        const int common = std::min(first ? before.width() : 0, second ? after.width() : 0);
        // Most rows of a screen that changed a little are the same.
        const bool sameStart =
            common > 0 && std::memcmp(first, second, static_cast<std::size_t>(common) * 4) == 0;
        // When the shared part is equal, only the columns past it are left to visit. With widths 3
        // and 5 and an equal start, x runs over 3 and 4, which only the second picture has. A
        // failed memcmp decides nothing by itself: the loop then compares each pixel.
        for (int x = sameStart ? common : 0; x < width; ++x) {
            const bool inFirst = first && x < before.width();
            const bool inSecond = second && x < after.width();
            if (inFirst != inSecond ||
                (inFirst && (first[x] | 0xFF000000u) != (second[x] | 0xFF000000u)))
                differs(x, y);
        }
    }
};

QRgb faded(QRgb colour) {
    // A quarter of the colour over white: the picture stays recognisable under the marks.
    const auto fade = [](int channel) { return 255 - (255 - channel) / 4; };
    return qRgb(fade(qRed(colour)), fade(qGreen(colour)), fade(qBlue(colour)));
}

} // namespace

PictureDifference differenceBetween(const QImage& before, const QImage& after) {
    const Overlay overlay(before, after);
    PictureDifference difference;
    // The bounds start inside out, so that the first differing pixel sets all four.
    int left = overlay.width, top = overlay.height, right = -1, bottom = -1;
    for (int y = 0; y < overlay.height; ++y)
        overlay.forEachDifference(y, [&](int x, int row) {
            ++difference.pixels;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        });
    // QRect takes both corner points as inside it: a single differing pixel gives a box of 1 x 1.
    if (difference.pixels > 0)
        difference.box = QRect(QPoint(left, top), QPoint(right, bottom));
    return difference;
}

QImage differencePicture(const QImage& before, const QImage& after) {
    const Overlay overlay(before, after);
    QImage picture(overlay.width, overlay.height, QImage::Format_RGB32);
    for (int y = 0; y < overlay.height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const QRgb* shownAfter = Overlay::rowOf(overlay.after, y);
        const QRgb* shownBefore = Overlay::rowOf(overlay.before, y);
        for (int x = 0; x < overlay.width; ++x) {
            if (shownAfter && x < overlay.after.width())
                out[x] = faded(shownAfter[x]);
            else if (shownBefore && x < overlay.before.width())
                out[x] = faded(shownBefore[x]);
            else
                out[x] = 0xFFFFFFFF;
        }
        // The marks come after the whole row is faded, since they overwrite its pixels.
        overlay.forEachDifference(y, [out](int x, int) { out[x] = Marked; });
    }
    return picture;
}

} // namespace vude
