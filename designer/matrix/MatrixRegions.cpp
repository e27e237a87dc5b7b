// The Region Marker's marks, the active regions made from them, and erasing an item.

#include "matrix/PixelMatrix.h"

#include "library/LibrarySet.h"

#include <algorithm>

namespace vude {

void PixelMatrix::markRect(MatrixPoint topLeft, MatrixPoint bottomRight, bool unmark) {
    if (tool != TOOL_REGION_MARKER || !pixelsAllocated)
        return;
    // Only the part of the rectangle inside the matrix has pixels to mark.
    const std::int64_t left = std::max<std::int64_t>(topLeft.x, 0);
    const std::int64_t top = std::max<std::int64_t>(topLeft.y, 0);
    const std::int64_t right = std::min<std::int64_t>(bottomRight.x, std::int64_t(width) - 1);
    const std::int64_t bottom = std::min<std::int64_t>(bottomRight.y, std::int64_t(height) - 1);
    for (std::int64_t y = top; y <= bottom; ++y) {
        for (std::int64_t x = left; x <= right; ++x) {
            const MatrixPoint point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            if (!unmark) {
                setPixel(point, 0xFFFFFF, PIXEL_MARKED, NoItem, false);
                continue;
            }
            MatrixPixel& pixel = pixels[indexOf(point)];
            pixel.flags &= static_cast<std::uint8_t>(~PIXEL_MARKED);
            if (pixel.flags == 0)
                pixel.owner = NoItem;
            updatePixel(indexOf(point));
        }
    }
}

std::deque<MatrixPoint> PixelMatrix::takeMarkedPixels(std::uint8_t bit, MatrixPoint origin) {
    std::deque<MatrixPoint> taken;
    for (std::uint32_t index = 0; index < pixels.size(); ++index) {
        MatrixPixel& pixel = pixels[index];
        if (!(pixel.flags & bit))
            continue;
        pixel.flags &= static_cast<std::uint8_t>(~bit);
        updatePixel(index);
        const MatrixPoint point = indexToPoint(index);
        taken.push_back(MatrixPoint{point.x - origin.x, point.y - origin.y, pixel.colour});
    }
    return taken;
}

void PixelMatrix::defineActiveRegion(std::int16_t itemNumber) {
    const ScreenItem* item = screen ? screen->findItem(itemNumber) : nullptr;
    LibObject* object = item ? libraries.objects.find(item->id) : nullptr;
    if (!object) {
        takeMarkedPixels(PIXEL_MARKED, {});
        return;
    }
    const std::deque<MatrixPoint> marks = takeMarkedPixels(PIXEL_MARKED, item->location);
    if (marks.empty())
        return;
    MatrixPoint topLeft = marks.front();
    MatrixPoint bottomRight = marks.front();
    for (const MatrixPoint& mark : marks) {
        topLeft.set(std::min(topLeft.x, mark.x), std::min(topLeft.y, mark.y));
        bottomRight.set(std::max(bottomRight.x, mark.x), std::max(bottomRight.y, mark.y));
    }
    object->hasActiveRegion = 1;
    object->activeTopLeft = topLeft;
    object->activeBottomRight = bottomRight;
}

void PixelMatrix::eraseItem(std::int16_t itemNumber, int mode) {
    const ScreenItem* item = screen ? screen->findItem(itemNumber) : nullptr;
    const LibObject* object = item ? libraries.objects.find(item->id) : nullptr;
    if (!object)
        return;
    const MatrixPoint at = item->location;
    // Only the pixels inside the matrix can be erased, so the loops stay within it.
    const auto eraseArea = [&](std::int64_t left, std::int64_t top, std::int64_t right,
                               std::int64_t bottom) {
        for (std::int64_t y = std::max<std::int64_t>(top + at.y, 0);
             y <= std::min<std::int64_t>(bottom + at.y, std::int64_t(height) - 1); ++y)
            for (std::int64_t x = std::max<std::int64_t>(left + at.x, 0);
                 x <= std::min<std::int64_t>(right + at.x, std::int64_t(width) - 1); ++x)
                erasePixel({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}, mode);
    };
    eraseArea(0, 0, 0, 0);
    if (object->hasActiveRegion)
        eraseArea(object->activeTopLeft.x, object->activeTopLeft.y, object->activeBottomRight.x,
                  object->activeBottomRight.y);
    if (object->iconId.empty())
        return;
    if (const IconEntry* icon = libraries.icons.FindIcon(object->iconId))
        eraseArea(0, 0, icon->bitmap.GetBMPWidth() - 1, icon->bitmap.GetBMPHeight() - 1);
}

} // namespace vude
