// Drawing a screen's items into the matrix: anchors, icons and active regions, nested
// screens in place, items kept inside their screens and screens enlarged for items that do
// not fit. Drawing only reads the records; what they should have repaired is noted.

#include "common/MessageBox.h"
#include "common/WaitCursor.h"
#include "library/Identifier.h"
#include "library/ItemFit.h"
#include "library/LibrarySet.h"
#include "matrix/DrawRepairs.h"
#include "matrix/MatrixSpan.h"
#include "matrix/PixelMatrix.h"

#include <algorithm>
#include <limits>

namespace vude {

namespace {

// A matrix point far outside the matrix stays outside: sums that leave the 32-bit range
// are held at its ends instead of wrapping into it.
std::int32_t clampedSum(std::int64_t a, std::int64_t b) {
    // With y = 2147483647 and an offset of 10 the sum stays at 2147483647; wrapped it would be
    // -2147483639.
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

// Takes two roles. Without `drawn`, or given the shown screen itself, it is the top-level draw and
// repeats whole passes until no screen has to grow. Any other screen is only added to what the
// matrix already holds: nothing is cleared, and a growth found there is answered as false.
bool PixelMatrix::drawScreen(const LibScreen* drawn, MatrixPoint offset,
                             std::int16_t itemOverride) {
    const LibScreen* const screen = shownScreen();
    if (drawn && drawn != screen) {
        // A nested screen counts against the budget of the draw it is part of; a screen
        // drawn on its own starts a budget of its own.
        if (nesting.size() <= 1) {
            // enterNestedScreen pushes the screen before it calls here, so inside a top-level draw
            // `nesting` already holds at least two screens and the count goes on.
            itemsPlaced = 0;
            budgetSpent = false;
        }
        return drawItems(*drawn, offset, itemOverride);
    }
    if (!screen || !pixelsAllocated)
        return false;
    const WaitCursor busy;
    const IconReadingPass readEachIconOnce(libraries.icons);
    // These three are emptied once per draw, not once per pass. The sizes and locations a pass
    // worked out are the input of the next: if they were lost on a restart, the same item would
    // ask for the same growth again and the loop would not end.
    reportedCycles.clear();
    grownSizes.clear();
    fittedLocations.clear();
    while (true) {
        itemsPlaced = 0;
        budgetSpent = false;
        // Each pass starts its findings, pixels and priorities afresh. Findings kept from an
        // abandoned pass would be noted a second time when the same items are drawn again.
        repairs = {};
        clear(White);
        // Only the shown screen's items are indexed. Items of nested screens need no entry, since
        // they write under the number of the item that placed their screen.
        priorities.index(*screen);
        nesting.assign(1, screen);
        // True also covers a pass cut short by the budget, which is why the result is
        // `!budgetSpent`. Growths and fits are noted only here, when no later pass can change
        // them.
        if (drawItems(*screen, offset, itemOverride)) {
            noteFits();
            return !budgetSpent;
        }
        // A screen grew to hold an item: start again, the shown screen at its new size.
        const MatrixPoint size = sizeOf(*screen);
        // The screen that grew may be a nested one, with the shown screen's size as before; the
        // matrix is then reused as it is.
        if (static_cast<std::uint32_t>(size.x) != width ||
            static_cast<std::uint32_t>(size.y) != height) {
            if (!isShowable(screenId, size.x, size.y))
                return false;
            allocate(static_cast<std::uint32_t>(size.x), static_cast<std::uint32_t>(size.y));
        }
    }
}

// The repairs are applied whether or not the draw finished, and the answer concerns only the draw.
// After a size was refused, the growths and fits are absent from what is repaired, because
// noteFits had not run.
bool PixelMatrix::redraw() {
    const bool drawn = drawScreen();
    // A copy: repairing tells the windows, which may draw this matrix again.
    const DrawRepairs found = repairs;
    repairRecords(libraries, found);
    return drawn;
}

// Records are looked up by address, so the libraries must not move or replace a screen while a
// draw is under way.
MatrixPoint PixelMatrix::sizeOf(const LibScreen& screen) const {
    const auto grown = grownSizes.find(&screen);
    return grown != grownSizes.end() ? grown->second : MatrixPoint{screen.width, screen.height};
}

// The key is the holding screen and the item's own number, so a nested screen placed several times
// has its item at the same fitted location in each placement.
MatrixPoint PixelMatrix::locationOf(const LibScreen& holder, const ScreenItem& item) const {
    const auto fitted = fittedLocations.find({&holder, item.itemNumber});
    return fitted != fittedLocations.end() ? fitted->second : item.location;
}

// Turns the record addresses used while drawing into screen identifiers, by which the repairs name
// the screens.
void PixelMatrix::noteFits() {
    for (const auto& [screen, size] : grownSizes)
        repairs.growths.push_back({screen->id, size.x, size.y});
    for (const auto& [placed, location] : fittedLocations)
        repairs.fits.push_back({placed.first->id, placed.second, location});
}

// Items are drawn in record order, so of two items with equal priority the later one takes over
// the pixels they share. False means only that a screen grew; running out of budget ends the loop
// with true.
bool PixelMatrix::drawItems(const LibScreen& drawn, MatrixPoint offset, std::int16_t itemOverride) {
    for (const ScreenItem& item : drawn.items) {
        if (budgetSpent)
            break;
        // The item that brings the count to exactly DrawBudget is still drawn; the next one stops
        // the draw. The flag also ends the loops of the enclosing screens, so the message appears
        // once in a pass.
        if (++itemsPlaced > DrawBudget) {
            budgetSpent = true;
            messageBox("Error: Screen " + screenId + " places more than " +
                           std::to_string(DrawBudget) +
                           " items, counting each placement of its nested screens. It is "
                           "drawn only in part.",
                       MessageError);
            break;
        }
        // If item 7 of the shown screen places a nested screen, everything in that screen, however
        // deep, is written as item 7.
        const std::int16_t owner = itemOverride != NoItem ? itemOverride : item.itemNumber;
        if (!placeItem(drawn, item, offset, owner))
            return false;
    }
    return true;
}

// An item that is missing or too large is skipped with true, so that the rest of the screen is
// still drawn. False is kept for a screen that grew.
bool PixelMatrix::placeItem(const LibScreen& holder, const ScreenItem& item, MatrixPoint offset,
                            std::int16_t itemNumber) {
    splitCustomName();
    const MatrixPoint size = sizeOf(holder);
    const MatrixPoint location = locationOf(holder, item);
    // Under a customised build the object drawn can differ from the one the item names, so the
    // extent is measured on the object that will be drawn.
    const LibObject* object = item.kind == KindObject ? objectShownBy(item) : nullptr;
    const Extent extent = object ? object->extent(customOrDefault(customName), libraries.icons)
                                 : extentOf(item.kind, item.id, customName, libraries);
    const ItemFit fit = fitItem(size, extent, location);
    if (fit.tooLarge) {
        messageBox("Error: " + item.id + " in screen " + holder.id +
                       " is larger than a screen can be (" + std::to_string(MaxSide) +
                       " pixels a side). It is not drawn.",
                   MessageError);
        return true;
    }
    // Stored before the size is checked, because a growth leaves at once and the next pass must
    // start from this location.
    if (fit.location != location)
        fittedLocations[{&holder, item.itemNumber}] = fit.location;
    // False passes up through all nested levels to the loop in drawScreen, which starts again with
    // this size.
    if (fit.screenSize != size) {
        grownSizes[&holder] = fit.screenSize;
        return false;
    }
    const MatrixPoint anchor = translated(offset, fit.location.x, fit.location.y);

    if (item.kind == KindScreen) {
        if (const LibScreen* nested = libraries.screens().find(item.id))
            return enterNestedScreen(*nested, anchor, itemNumber);
        // Names the holder and the item's own number, not `itemNumber`, which inside a nested
        // screen is the number of the outer item.
        repairs.missing.push_back({holder.id, item.itemNumber, item.kind, item.id});
        return true;
    }
    if (!object) {
        repairs.missing.push_back({holder.id, item.itemNumber, item.kind, item.id});
        return true;
    }
    setPixel(anchor, White, PIXEL_ANCHOR, itemNumber, true);
    // An object whose icon is lost is noted once however often it is placed. Its anchor and active
    // region are drawn all the same.
    if (!placeGraphic(anchor, object->iconId, itemNumber) &&
        std::none_of(
            repairs.lostIcons.begin(), repairs.lostIcons.end(),
            [&](const DrawRepairs::LostIcon& lost) { return lost.objectId == object->id; }))
        repairs.lostIcons.push_back({object->id, object->iconId});
    placeActiveRegion(*object, anchor, itemNumber);
    return true;
}

// For a placement of A:X built for NAME the order is A:NAME, then A, then A:X itself, provided
// that A:X exists.
const LibObject* PixelMatrix::objectShownBy(const ScreenItem& item) const {
    // The generated tables leave out a placement whose own object is missing, whatever
    // the build.
    const LibObject* placed = libraries.objects().find(item.id);
    if (!placed || compiledCustomisation.empty())
        return placed;
    if (const LibObject* customised =
            libraries.objects().find(customisedId(item.id, compiledCustomisation)))
        return customised;
    const LibObject* base = libraries.objects().find(baseOf(item.id));
    return base ? base : placed;
}

// The screen has to be popped again even when drawing answers false, or the cycle test would take
// a later placement for a cycle.
bool PixelMatrix::enterNestedScreen(const LibScreen& nested, MatrixPoint origin,
                                    std::int16_t itemNumber) {
    // Only screens still being drawn count: the same screen placed twice side by side is no cycle.
    // The shown screen is itself an entry, so at most 255 screens can be open below it.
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
    // In a top-level draw the shown screen is the first entry of `nesting`, so it was turned away
    // above and this call cannot start a second top-level draw.
    const bool drawn = drawScreen(&nested, origin, itemNumber);
    nesting.pop_back();
    return drawn;
}

bool PixelMatrix::placeGraphic(MatrixPoint origin, const std::string& iconId,
                               std::int16_t itemNumber) {
    // An object without an icon is not a lost icon, so this counts as success.
    if (iconId.empty())
        return true;
    IconEntry* icon = libraries.icons.FindIcon(iconId);
    if (!icon)
        return false;
    splitCustomName();
    libraries.icons.LoadIconBitmaps(*icon, customOrDefault(customName), libraries.icons.matchMode);
    const std::optional<std::int32_t> priority = priorities.of(itemNumber);
    if (!pixelsAllocated || !passesFilter(itemNumber, priority))
        return true; // setPixel would write none of the pixels
    // Only the part of the icon inside the matrix has pixels to write.
    const kxDIB& bitmap = icon->displayBitmap;
    // A 10 pixel wide icon at x = -3 covers columns 0 to 6; the row is then read from icon column
    // 3, 7 pixels long.
    const MatrixSpan columns = clipped(origin.x, 0, bitmap.GetBMPWidth() - 1, width);
    const MatrixSpan rows = clipped(origin.y, 0, bitmap.GetBMPHeight() - 1, height);
    // Must come before the count, where a negative difference would turn into a huge unsigned
    // number. Empty rows need no test, as the loop below does not run for them.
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

// Writes without bounds checks of its own: the caller has already clipped the row to the matrix
// and applied the priority filter.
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
    // With owner priority 2, a writer of priority 1 is refused, while one of priority 2, or of
    // none, takes over. The answer holds for the run because each pixel's owner is read before it
    // is overwritten.
    Claim claim = claimOf(runOwner, itemNumber, priority);
    for (std::size_t i = 0; i < icon.size(); ++i) {
        MatrixPixel& pixel = row[i];
        if (pixel.owner != runOwner) {
            runOwner = pixel.owner;
            claim = claimOf(runOwner, itemNumber, priority);
        }
        if (claim == Claim::Refused)
            continue;
        // Opacity affects the colour only. A fully transparent icon pixel leaves the picture as it
        // was, yet still becomes the item's and counts as graphic.
        const std::uint8_t opacity = kxDIB::OpacityOf(icon[i]);
        const std::uint32_t colour = opacity == 255
                                         ? kxDIB::ColourOf(icon[i])
                                         : blend(pixel.colour, kxDIB::ColourOf(icon[i]), opacity);
        pixel.owner = itemNumber;
        // A pixel that was free keeps its flags, so the anchor this item set just before its icon
        // survives under it. Flags of an item taken over are dropped.
        pixel.flags = (claim == Claim::TakenOver ? 0 : pixel.flags) | PIXEL_GRAPHIC;
        pixel.colour = colour;
        if (i < shown.size())
            shown[i] = kxDIB::WithColour(shown[i], displayColour(pixel, shownLayers));
    }
}

// The region's corners are relative to the anchor and both belong to it. Ownership and the
// priority filter are left to setPixel, pixel by pixel.
void PixelMatrix::placeActiveRegion(const LibObject& object, MatrixPoint origin,
                                    std::int16_t itemNumber) {
    if (!object.hasActiveRegion)
        return;
    // Only the part of the region inside the matrix has pixels to write.
    const MatrixSpan columns =
        clipped(origin.x, object.activeTopLeft.x, object.activeBottomRight.x, width);
    const MatrixSpan rows =
        clipped(origin.y, object.activeTopLeft.y, object.activeBottomRight.y, height);
    for (std::int64_t y = rows.first; y <= rows.last; ++y)
        for (std::int64_t x = columns.first; x <= columns.last; ++x)
            setPixel({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}, White,
                     PIXEL_ACTIVE, itemNumber, true);
}

bool PixelMatrix::fitsInMatrix(std::uint8_t kind, const std::string& id, MatrixPoint& neededSize) {
    // Set first, so that every way out for an unknown identifier leaves (0, 0).
    neededSize.set(0, 0);
    if (kind == KindObject) {
        const LibObject* object = libraries.objects().find(id);
        return object && fitsInMatrix(*object, neededSize);
    }
    const LibScreen* nested = libraries.screens().find(id);
    if (!nested)
        return false;
    // Compared as unsigned numbers, so a negative size never fits.
    return fitsInMatrix(static_cast<std::uint32_t>(nested->width),
                        static_cast<std::uint32_t>(nested->height), neededSize);
}

bool PixelMatrix::fitsInMatrix(const LibObject& object, MatrixPoint& neededSize) {
    const Extent extent = objectExtent(object);
    // Both corners are inside the extent, hence the 1: from -2 to 5 is 8 pixels. Widening to 64
    // bits first keeps the difference of far apart corners from overflowing.
    return fitsInMatrix(std::int64_t(extent.bottomRight.x) - extent.topLeft.x + 1,
                        std::int64_t(extent.bottomRight.y) - extent.topLeft.y + 1, neededSize);
}

bool PixelMatrix::fitsInMatrix(std::int64_t neededWidth, std::int64_t neededHeight,
                               MatrixPoint& neededSize) const {
    // The size is given even when it does not fit, so the caller learns how large a matrix is
    // needed. Adding 0 merely narrows it to 32 bits, held at the ends of the range.
    neededSize.set(clampedSum(neededWidth, 0), clampedSum(neededHeight, 0));
    return neededWidth <= std::int64_t(width) && neededHeight <= std::int64_t(height);
}

// The two ends return their colour untouched, without rounding. In between, fractions are cut off:
// 200 over 0 at opacity 128 gives about 100.39, stored as 100.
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
        // The constant is slightly above 1/255, so white over white comes to just over 255 and is
        // cut to 255. A channel therefore never spills into the next one.
        const auto channel =
            static_cast<std::uint32_t>(255 * ((below * k) * (1 - t) + (above * k) * t));
        mixed |= channel << shift;
    }
    return mixed;
}

} // namespace vude
