// The Region Marker's marks, the active regions made from them, and erasing an item.

#include "library/LibraryEdit.h"
#include "matrix/MatrixSpan.h"
#include "matrix/PixelMatrix.h"

#include <algorithm>

namespace vude {

// Marks or unmarks a rectangle, both corners included. Under another tool it does nothing, so a
// band may end here whatever the tool is.
void PixelMatrix::markRect(MatrixPoint topLeft, MatrixPoint bottomRight, bool unmark) {
    if (tool != TOOL_REGION_MARKER || !pixelsAllocated)
        return;
    // Only the part of the rectangle inside the matrix has pixels to mark.
    const MatrixSpan columns = clipped(0, topLeft.x, bottomRight.x, width);
    const MatrixSpan rows = clipped(0, topLeft.y, bottomRight.y, height);
    for (std::int64_t y = rows.first; y <= rows.last; ++y) {
        for (std::int64_t x = columns.first; x <= columns.last; ++x) {
            const MatrixPoint point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            if (!unmark) {
                setPixel(point, 0xFFFFFF, PIXEL_MARKED, NoItem, false);
                continue;
            }
            // Unmarking takes away the mark bit alone. Flags of 9 (graphic and marked) become 1
            // and the pixel keeps its owner; flags of 8 become 0, and a pixel that is part of
            // nothing has no owner.
            MatrixPixel& pixel = pixels[indexOf(point)];
            pixel.flags &= static_cast<std::uint8_t>(~PIXEL_MARKED);
            if (pixel.flags == 0)
                pixel.owner = NoItem;
            updatePixel(indexOf(point));
        }
    }
}

// Collects the pixels that carry the bit and clears it on the way, so a second call finds none.
// Points are relative to origin: with origin (10, 5), pixel (12, 9) is returned as (2, 4).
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

// Stores the smallest rectangle around the marks as the active region: marks at (2, 4) and (6, 1)
// give (2, 1) to (6, 4). The region belongs to the object and not to the item, which is why the
// marks are taken relative to the item's location.
void PixelMatrix::defineActiveRegion(std::int16_t itemNumber) {
    const ScreenItem* item = shownItem(itemNumber);
    const LibObject* object = item ? libraries.objects().find(item->id) : nullptr;
    // The marks are taken off even when there is no object to give them to, so none stay behind in
    // the picture.
    if (!object) {
        takeMarkedPixels(PIXEL_MARKED, {});
        return;
    }
    const std::deque<MatrixPoint> marks = takeMarkedPixels(PIXEL_MARKED, item->location);
    // Without marks no edit is made, and the object keeps the region it had.
    if (marks.empty())
        return;
    MatrixPoint topLeft = marks.front();
    MatrixPoint bottomRight = marks.front();
    for (const MatrixPoint& mark : marks) {
        topLeft.set(std::min(topLeft.x, mark.x), std::min(topLeft.y, mark.y));
        bottomRight.set(std::max(bottomRight.x, mark.x), std::max(bottomRight.y, mark.y));
    }
    LibraryEdit edit(libraries, "Active region of " + object->id);
    LibObject& changed = edit.change(*object);
    changed.hasActiveRegion = 1;
    changed.activeTopLeft = topLeft;
    changed.activeBottomRight = bottomRight;
    edit.commit();
}

// Erases the areas an object can occupy: its anchor pixel, its active region and its icon. They
// may overlap, so a pixel can be passed to erasePixel more than once.
void PixelMatrix::eraseItem(std::int16_t itemNumber, int mode) {
    const ScreenItem* item = shownItem(itemNumber);
    const LibObject* object = item ? libraries.objects().find(item->id) : nullptr;
    if (!object)
        return;
    const MatrixPoint at = item->location;
    // Only the pixels inside the matrix can be erased.
    const auto eraseArea = [&](std::int64_t left, std::int64_t top, std::int64_t right,
                               std::int64_t bottom) {
        const MatrixSpan columns = clipped(at.x, left, right, width);
        const MatrixSpan rows = clipped(at.y, top, bottom, height);
        for (std::int64_t y = rows.first; y <= rows.last; ++y)
            for (std::int64_t x = columns.first; x <= columns.last; ++x)
                erasePixel({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}, mode);
    };
    // The anchor is the single pixel at the item's own location.
    eraseArea(0, 0, 0, 0);
    if (object->hasActiveRegion)
        eraseArea(object->activeTopLeft.x, object->activeTopLeft.y, object->activeBottomRight.x,
                  object->activeBottomRight.y);
    if (object->iconId.empty())
        return;
    // Both ends of an area are included, hence the minus 1: an icon 16 pixels wide covers columns
    // 0 to 15.
    if (const IconEntry* icon = libraries.icons.FindIcon(object->iconId))
        eraseArea(0, 0, icon->bitmap.GetBMPWidth() - 1, icon->bitmap.GetBMPHeight() - 1);
}

} // namespace vude
