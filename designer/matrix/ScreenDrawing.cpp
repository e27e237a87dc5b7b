// Drawing a screen's items into the matrix: anchors, icons and active regions, nested
// screens in place, screens enlarged for items that do not fit.

#include "common/MessageBox.h"
#include "common/WaitCursor.h"
#include "library/LibrarySet.h"
#include "matrix/MatrixSpan.h"
#include "matrix/PixelMatrix.h"

#include <algorithm>
#include <limits>

namespace vude {

namespace {

// A matrix point far outside the matrix stays outside: sums that leave the 32-bit range
// are held at its ends instead of wrapping into it.
std::int32_t clampedSum(std::int64_t a, std::int64_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        a + b, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

MatrixPoint translated(MatrixPoint origin, std::int64_t x, std::int64_t y) {
    return MatrixPoint{clampedSum(origin.x, x), clampedSum(origin.y, y)};
}

std::string customOrDefault(const std::string& customName) {
    return customName.empty() ? "Default" : customName;
}

} // namespace

bool PixelMatrix::drawScreen(LibScreen* drawn, MatrixPoint offset, std::int16_t itemOverride) {
    LibScreen* const screen = shownScreen();
    if (drawn && drawn != screen) {
        // A nested screen counts against the budget of the draw it is part of; a screen
        // drawn on its own starts a budget of its own.
        if (nesting.size() <= 1) {
            itemsPlaced = 0;
            budgetSpent = false;
        }
        return drawItems(*drawn, offset, itemOverride);
    }
    if (!screen || !pixelsAllocated)
        return false;
    const WaitCursor busy;
    const IconReadingPass readEachIconOnce(libraries.icons);
    reportedCycles.clear();
    while (true) {
        itemsPlaced = 0;
        budgetSpent = false;
        clear(White);
        priorities.index(*screen);
        nesting.assign(1, screen);
        if (drawItems(*screen, offset, itemOverride))
            return !budgetSpent;
        // A screen grew to hold an item: start again, at the shown screen's new size.
        if ((static_cast<std::uint32_t>(screen->width) != width ||
             static_cast<std::uint32_t>(screen->height) != height) &&
            !openScreen(screenId))
            return false;
    }
}

bool PixelMatrix::drawItems(LibScreen& drawn, MatrixPoint offset, std::int16_t itemOverride) {
    // By position: an item whose object is gone may be removed on the way, and then the
    // next item takes its place.
    for (int position = 0; position < drawn.items.count() && !budgetSpent;) {
        if (++itemsPlaced > DrawBudget) {
            budgetSpent = true;
            messageBox("Error: Screen " + screenId + " places more than " +
                           std::to_string(DrawBudget) +
                           " items, counting each placement of its nested screens. It is "
                           "drawn only in part.",
                       MessageError);
            break;
        }
        ScreenItem& item = *(drawn.items.begin() + position);
        const std::int16_t owner = itemOverride != NoItem ? itemOverride : item.itemNumber;
        const int countBefore = drawn.items.count();
        if (!placeItem(drawn, item, offset, owner))
            return false;
        if (drawn.items.count() == countBefore)
            ++position;
    }
    return true;
}

bool PixelMatrix::placeItem(LibScreen& holder, ScreenItem& item, MatrixPoint offset,
                            std::int16_t itemNumber) {
    splitCustomName();
    item.computeExtent(customName, libraries);
    const MatrixPoint topLeft = item.extentTopLeft;
    const MatrixPoint bottomRight = item.extentBottomRight;

    // Keep the item inside its screen (64 bits: a hand-edited extent may be huge).
    std::int64_t x = item.location.x;
    std::int64_t y = item.location.y;
    if (topLeft.x < 0 && x < -std::int64_t(topLeft.x))
        x -= topLeft.x;
    if (topLeft.y < 0 && y < -std::int64_t(topLeft.y))
        y -= topLeft.y;
    if (bottomRight.x + x >= holder.width)
        x = std::int64_t(holder.width) - bottomRight.x + topLeft.x - 1;
    if (bottomRight.y + y >= holder.height)
        y = std::int64_t(holder.height) - bottomRight.y + topLeft.y - 1;

    if (x < 0 || y < 0) {
        // The item is larger than its screen: the screen grows to hold it.
        const std::int64_t grownWidth = holder.width + std::max<std::int64_t>(-x, 0);
        const std::int64_t grownHeight = holder.height + std::max<std::int64_t>(-y, 0);
        if (grownWidth > MaxSide || grownHeight > MaxSide) {
            messageBox("Error: " + item.id + " in screen " + holder.id +
                           " is larger than a screen can be (" + std::to_string(MaxSide) +
                           " pixels a side). It is not drawn.",
                       MessageError);
            return true;
        }
        holder.width = static_cast<std::int32_t>(grownWidth);
        holder.height = static_cast<std::int32_t>(grownHeight);
        if (x < 0)
            x = topLeft.x < 0 ? -std::int64_t(topLeft.x) : 0;
        if (y < 0)
            y = topLeft.y < 0 ? -std::int64_t(topLeft.y) : 0;
        item.location.set(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                          item.location.colour);
        return false;
    }
    item.location.set(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                      item.location.colour);
    const MatrixPoint anchor = translated(offset, x, y);

    if (item.kind == KindScreen) {
        LibScreen* nested = libraries.screens.find(item.id);
        if (nested)
            return enterNestedScreen(*nested, anchor, itemNumber);
        if (messageBox("Screen " + item.id + " not present in library. Remove from screen?",
                       MessageQuestion) == MessageAnswer::Yes)
            removeItem(holder, item.itemNumber);
        return true;
    }
    LibObject* object = libraries.objects.find(item.id);
    if (!object) {
        if (messageBox("Object " + item.id + " (used in screen " + holder.id +
                           ") not present in library. Remove from screen?",
                       MessageQuestion) == MessageAnswer::Yes)
            removeItem(holder, item.itemNumber);
        return true;
    }
    setPixel(anchor, White, PIXEL_ANCHOR, itemNumber, true);
    if (!placeGraphic(anchor, object->iconId, itemNumber)) {
        object->iconId.clear();
        libraries.markModified();
    }
    placeActiveRegion(item, anchor, itemNumber);
    return true;
}

void PixelMatrix::removeItem(LibScreen& holder, std::int16_t itemNumber) {
    holder.removeItem(itemNumber);
    if (&holder == shownScreen())
        priorities.forget(itemNumber);
    libraries.markModified();
}

bool PixelMatrix::enterNestedScreen(LibScreen& nested, MatrixPoint origin,
                                    std::int16_t itemNumber) {
    const bool isCycle = std::find(nesting.begin(), nesting.end(), &nested) != nesting.end();
    if (isCycle || nesting.size() >= MaxNesting) {
        // Drawing it would never end; the rest of the screen is still drawn.
        if (reportedCycles.insert(&nested).second)
            messageBox(isCycle ? screenIncludesItself(nested.id)
                               : "Error: Screen " + nested.id + " is nested more than " +
                                     std::to_string(MaxNesting) +
                                     " screens deep. It is not drawn there.",
                       MessageError);
        return true;
    }
    nesting.push_back(&nested);
    const bool drawn = drawScreen(&nested, origin, itemNumber);
    nesting.pop_back();
    return drawn;
}

bool PixelMatrix::placeGraphic(MatrixPoint origin, const std::string& iconId,
                               std::int16_t itemNumber) {
    if (iconId.empty())
        return true;
    IconEntry* icon = libraries.icons.FindIcon(iconId);
    if (!icon) {
        messageBox("Error: Cannot find icon " + iconId +
                       " in library. Icon has been removed from object.",
                   MessageExclamation);
        return false;
    }
    splitCustomName();
    libraries.icons.LoadIconBitmaps(*icon, customOrDefault(customName), libraries.icons.matchMode);
    const std::optional<std::int32_t> priority = priorities.of(itemNumber);
    if (!pixelsAllocated || !passesFilter(itemNumber, priority))
        return true; // setPixel would write none of the pixels
    // Only the part of the icon inside the matrix has pixels to write.
    const kxDIB& bitmap = icon->displayBitmap;
    const MatrixSpan columns = clipped(origin.x, 0, bitmap.GetBMPWidth() - 1, width);
    const MatrixSpan rows = clipped(origin.y, 0, bitmap.GetBMPHeight() - 1, height);
    if (columns.first > columns.last)
        return true;
    const auto count = static_cast<std::size_t>(columns.last - columns.first + 1);
    const auto iconFirstX = static_cast<std::size_t>(columns.first - origin.x);
    for (std::int64_t y = rows.first; y <= rows.last; ++y)
        placeGraphicRow(static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(columns.first),
                        bitmap.GetRow(static_cast<int>(y - origin.y)).subspan(iconFirstX, count),
                        itemNumber, priority);
    return true;
}

void PixelMatrix::placeGraphicRow(std::uint32_t y, std::uint32_t x, std::span<const QRgb> icon,
                                  std::int16_t itemNumber, std::optional<std::int32_t> priority) {
    if (icon.empty())
        return;
    const std::span<MatrixPixel> row(
        &pixels[indexOf({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)})],
        icon.size());
    // The bitmap has the matrix's size; pixels it does not have are not shown.
    const std::span<QRgb> shownRow = matrixBitmap.GetWritableRow(static_cast<int>(y));
    const std::span<QRgb> shown =
        shownRow.size() > x ? shownRow.subspan(x, std::min(icon.size(), shownRow.size() - x))
                            : std::span<QRgb>();
    const std::uint8_t shownLayers = layers;
    // The pixels of one owner lie side by side: the ownership rule is asked once for each
    // run of them.
    std::int16_t runOwner = row[0].owner;
    Claim claim = claimOf(runOwner, itemNumber, priority);
    for (std::size_t i = 0; i < icon.size(); ++i) {
        MatrixPixel& pixel = row[i];
        if (pixel.owner != runOwner) {
            runOwner = pixel.owner;
            claim = claimOf(runOwner, itemNumber, priority);
        }
        if (claim == Claim::Refused)
            continue;
        const std::uint8_t opacity = kxDIB::OpacityOf(icon[i]);
        const std::uint32_t colour = opacity == 255
                                         ? kxDIB::ColourOf(icon[i])
                                         : blend(pixel.colour, kxDIB::ColourOf(icon[i]), opacity);
        pixel.owner = itemNumber;
        pixel.flags = (claim == Claim::TakenOver ? 0 : pixel.flags) | PIXEL_GRAPHIC;
        pixel.colour = colour;
        if (i < shown.size())
            shown[i] = kxDIB::WithColour(shown[i], displayColour(pixel, shownLayers));
    }
}

void PixelMatrix::placeActiveRegion(const ScreenItem& item, MatrixPoint origin,
                                    std::int16_t itemNumber) {
    const LibObject* object = libraries.objects.find(item.id);
    if (!object || !object->hasActiveRegion)
        return;
    // Only the part of the region inside the matrix has pixels to write.
    const MatrixSpan columns =
        clipped(origin.x, object->activeTopLeft.x, object->activeBottomRight.x, width);
    const MatrixSpan rows =
        clipped(origin.y, object->activeTopLeft.y, object->activeBottomRight.y, height);
    for (std::int64_t y = rows.first; y <= rows.last; ++y)
        for (std::int64_t x = columns.first; x <= columns.last; ++x)
            setPixel({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}, White,
                     PIXEL_ACTIVE, itemNumber, true);
}

bool PixelMatrix::fitsInMatrix(std::uint8_t kind, const std::string& id, MatrixPoint& neededSize) {
    neededSize.set(0, 0);
    std::int64_t neededWidth = 0;
    std::int64_t neededHeight = 0;
    if (kind == KindObject) {
        LibObject* object = libraries.objects.find(id);
        if (!object)
            return false;
        splitCustomName();
        object->computeExtent(customOrDefault(customName), libraries.icons);
        neededWidth = std::int64_t(object->extentBottomRight.x) - object->extentTopLeft.x + 1;
        neededHeight = std::int64_t(object->extentBottomRight.y) - object->extentTopLeft.y + 1;
    } else {
        const LibScreen* nested = libraries.screens.find(id);
        if (!nested)
            return false;
        // Compared as unsigned numbers, so a negative size never fits.
        neededWidth = static_cast<std::uint32_t>(nested->width);
        neededHeight = static_cast<std::uint32_t>(nested->height);
    }
    neededSize.set(clampedSum(neededWidth, 0), clampedSum(neededHeight, 0));
    return neededWidth <= std::int64_t(width) && neededHeight <= std::int64_t(height);
}

std::uint32_t blend(std::uint32_t destination, std::uint32_t source, std::uint8_t opacity) {
    if (opacity == 0)
        return destination;
    if (opacity == 255)
        return source;
    // 1/255 as a single-precision number, which is what the colours were always mixed with.
    constexpr double k = 0.003921568859368563;
    const double t = opacity * k;
    std::uint32_t mixed = 0;
    for (const int shift : {0, 8, 16}) {
        const double below = (destination >> shift) & 0xFF;
        const double above = (source >> shift) & 0xFF;
        const auto channel =
            static_cast<std::uint32_t>(255 * ((below * k) * (1 - t) + (above * k) * t));
        mixed |= channel << shift;
    }
    return mixed;
}

} // namespace vude
