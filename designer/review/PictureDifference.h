#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

namespace vude {

// How two pictures of one screen differ, pixel by pixel. Pictures of different sizes are
// laid over each other at their top-left corners; a pixel that only one of them has differs.
struct PictureDifference {
    std::uint64_t pixels = 0; // that differ
    QRect box;                // the smallest rectangle around them; null when none differ
};

PictureDifference differenceBetween(const QImage& before, const QImage& after);

// A picture as large as both: `after` (or `before`, where `after` has no pixel) faded
// towards white, with every pixel that differs in magenta.
QImage differencePicture(const QImage& before, const QImage& after);

} // namespace vude
