/*
 * Keeps a window's picture of one library screen: an array of matrix pixels with colour, owner and
 * flags, and a bitmap derived from it through the chosen layers. Opening, creating or enlarging
 * checks the size, then allocates both together, which discards the old picture. Writes go through
 * setPixel, which settles ownership by priority and updates the bitmap at once, while refresh
 * rebuilds the bitmap after a change of layers. Screens and items are looked up in the libraries
 * by id and number whenever needed. The rest converts between view points, matrix points and
 * indexes and handles the selection and the tool.
 */
#include "matrix/PixelMatrix.h"

#include "common/MessageBox.h"
#include "library/Identifier.h"
#include "library/LibraryEdit.h"

#include <algorithm>

namespace vude {

// The clamp keeps zoom at 1 or more, which viewToMatrix relies on when it divides by it.
// `libraries` in the zoom initialiser is the parameter; the member of that name is initialised
// later.
PixelMatrix::PixelMatrix(LibrarySet& libraries)
    : zoom(static_cast<std::uint8_t>(
          std::clamp(libraries.settings.getInt(Setting::DefaultZoom), MinZoom, MaxZoom))),
      libraries(libraries) {}

// Has to pass before allocate is called: it keeps sides positive and the pixel count within
// MaxPixels, so the conversions to unsigned and the multiplication there cannot go wrong.
bool PixelMatrix::isShowable(const std::string& id, std::int32_t screenWidth,
                             std::int32_t screenHeight) {
    const std::optional<std::string> refusal = screenSizeRefusal(screenWidth, screenHeight);
    if (refusal)
        messageBox("Error: Screen " + id + " is " + std::to_string(screenWidth) + " x " +
                       std::to_string(screenHeight) + " pixels. " + *refusal,
                   MessageError);
    return !refusal;
}

// Drops whatever was drawn, so callers clear or draw afterwards. width, height, pixelCount, the
// pixels and the bitmap must change together, as indexes are worked out from width.
void PixelMatrix::allocate(std::uint32_t newWidth, std::uint32_t newHeight) {
    width = newWidth;
    height = newHeight;
    pixelCount = newWidth * newHeight;
    pixels.assign(pixelCount, MatrixPixel{});
    pixelsAllocated = true;
    // CreateDIB takes the height first, then the width.
    matrixBitmap.CreateDIB(static_cast<int>(height), static_cast<int>(width), White);
}

bool PixelMatrix::createScreen(std::int32_t newWidth, std::int32_t newHeight, const std::string& id,
                               std::uint8_t fullScreen, std::uint8_t includeInOutput) {
    if (!isShowable(id, newWidth, newHeight))
        return false;
    LibScreen created;
    created.id = id;
    created.height = newHeight;
    created.width = newWidth;
    created.fullScreen = fullScreen;
    created.includeInOutput = includeInOutput;
    // A square screen counts as landscape.
    created.orientation = newHeight <= newWidth ? Landscape : Portrait;
    // Set before the commit, since windows updated by it find their screen by this id.
    screenId = id;
    LibraryEdit edit(libraries, "New screen " + id);
    // Indexes the record that the library edit holds, as `created` has been moved into it.
    priorities.index(edit.add(std::move(created)));
    edit.commit();
    allocate(static_cast<std::uint32_t>(newWidth), static_cast<std::uint32_t>(newHeight));
    clear(White);
    refresh();
    return true;
}

bool PixelMatrix::openScreen(const std::string& id) {
    const LibScreen* found = libraries.screens().find(id);
    if (!found) {
        messageBox("Error: Screen " + id + " is not in the library.", MessageError);
        return false;
    }
    // On a refusal screenId and the pixels are still those of the screen shown before.
    if (!isShowable(id, found->width, found->height))
        return false;
    screenId = id;
    allocate(static_cast<std::uint32_t>(found->width), static_cast<std::uint32_t>(found->height));
    priorities.index(*found);
    return true;
}

bool PixelMatrix::showAtLeast(MatrixPoint size) {
    // Each side grows by itself and neither shrinks: a 100 x 80 matrix asked for 120 x 50 becomes
    // 120 x 80.
    const std::int32_t shownWidth = std::max(static_cast<std::int32_t>(width), size.x);
    const std::int32_t shownHeight = std::max(static_cast<std::int32_t>(height), size.y);
    if (!isShowable(screenId, shownWidth, shownHeight))
        return false;
    allocate(static_cast<std::uint32_t>(shownWidth), static_cast<std::uint32_t>(shownHeight));
    // Needed because allocate has just emptied the pixels.
    drawScreen();
    return true;
}

const LibScreen* PixelMatrix::shownScreen() const {
    return libraries.screens().find(screenId);
}

const ScreenItem* PixelMatrix::shownItem(std::int16_t itemNumber) const {
    const LibScreen* screen = shownScreen();
    return screen ? screen->findItem(itemNumber) : nullptr;
}

// To be called after screenId changes: openScreen and createScreen leave customName as it was. The
// extents below take the name from screenId directly.
void PixelMatrix::splitCustomName() {
    customName = std::string(customNameOf(screenId));
}

void PixelMatrix::clear(std::uint32_t colour) {
    const MatrixPixel blank{colour, NoItem, 0};
    if (pixelsAllocated)
        std::fill(pixels.begin(), pixels.end(), blank);
    // Every pixel is now the same, so one colour shows them all as the layers would; a draw
    // that follows then only updates the pixels its items write.
    matrixBitmap.CreateDIB(static_cast<int>(height), static_cast<int>(width),
                           pixelsAllocated ? displayColour(blank) : White);
}

bool PixelMatrix::contains(MatrixPoint point) const {
    return point.x >= 0 && point.y >= 0 && static_cast<std::uint32_t>(point.x) < width &&
           static_cast<std::uint32_t>(point.y) < height;
}

// Pixels lie row by row: with width 118, point (3, 2) is index 3 + 2 * 118 = 239. Expects a point
// inside the matrix; a larger x would land in the next row.
std::uint32_t PixelMatrix::indexOf(MatrixPoint point) const {
    return static_cast<std::uint32_t>(point.x) + static_cast<std::uint32_t>(point.y) * width;
}

void PixelMatrix::setPixel(MatrixPoint point, std::uint32_t colour, std::uint8_t bits,
                           std::int16_t itemNumber, bool keepColour) {
    if (!contains(point) || !pixelsAllocated)
        return;
    const std::optional<std::int32_t> priority = priorities.of(itemNumber);
    if (!passesFilter(itemNumber, priority))
        return;
    const std::uint32_t index = indexOf(point);
    MatrixPixel& pixel = pixels[index];
    // An owner of priority 2 refuses an item of priority 1, but at equal priority the item written
    // later takes the pixel over.
    const Claim claim = claimOf(pixel.owner, itemNumber, priority);
    if (claim == Claim::Refused)
        return; // the pixel stays with the item of higher priority
    // The former owner's flags go first, or the pixel would show its regions and anchors as the
    // new item's. keepColour leaves the picture beneath visible.
    if (claim == Claim::TakenOver) {
        pixel.flags = 0;
        if (!keepColour)
            pixel.colour = White;
    }
    // Only a graphic pixel brings its colour with it here; active region and anchor pixels take
    // ownership and a flag but leave the picture colour alone.
    if (bits & PIXEL_GRAPHIC) {
        pixel.owner = itemNumber;
        pixel.flags |= PIXEL_GRAPHIC;
        pixel.colour = colour;
    }
    if (bits & PIXEL_ACTIVE) {
        pixel.owner = itemNumber;
        pixel.flags |= PIXEL_ACTIVE;
    }
    if (bits & PIXEL_ANCHOR) {
        pixel.flags |= PIXEL_ANCHOR;
        pixel.owner = itemNumber;
    }
    if (bits & PIXEL_MARKED)
        pixel.flags |= PIXEL_MARKED;
    // Without any bits the call just paints the picture colour and changes no owner.
    if (bits == 0 && !keepColour)
        pixel.colour = colour;
    // As updatePixel(index), without working the point out again from the index.
    matrixBitmap.SetPixel(point.x, point.y, displayColour(pixel));
}

void PixelMatrix::erasePixel(MatrixPoint point, int mode) {
    if (!contains(point) || !pixelsAllocated || (mode != 0 && mode != 1))
        return;
    const std::uint32_t index = indexOf(point);
    // Forgets the pixel altogether. Whatever another item had drawn there before comes back only
    // when the screen is drawn again.
    if (mode == 1)
        pixels[index] = MatrixPixel{};
    updatePixel(index);
}

std::uint32_t PixelMatrix::displayColour(std::uint32_t index) const {
    // Both limits are needed: pixelCount has its default value before the first allocation, while
    // `pixels` is still empty.
    if (index >= pixelCount || index >= pixels.size())
        return 0x000000;
    return displayColour(pixels[index]);
}

std::uint32_t PixelMatrix::displayColour(const MatrixPixel& pixel) const {
    return displayColour(pixel, layers);
}

void PixelMatrix::updatePixel(std::uint32_t index) {
    if (index >= pixelCount)
        return;
    const MatrixPoint point = indexToPoint(index);
    matrixBitmap.SetPixel(point.x, point.y, displayColour(index));
}

void PixelMatrix::refresh() {
    if (!matrixBitmap.IsInitialised())
        return;
    for (int y = 0; y < matrixBitmap.GetBMPHeight(); ++y)
        for (int x = 0; x < matrixBitmap.GetBMPWidth(); ++x)
            matrixBitmap.SetPixel(x, y, displayColour(indexOf({x, y})));
}

void PixelMatrix::toggleLayer(std::uint8_t bit) {
    // Flips one layer: layers 9 (picture and anchors) with bit 2 becomes 11, and a second call
    // gives 9 again. The pixels hold the flags of hidden layers too, so recomputing the bitmap is
    // enough.
    layers ^= bit;
    refresh();
}

const ScreenItem* PixelMatrix::select(std::int16_t itemNumber) {
    const ScreenItem* item = shownItem(itemNumber);
    selectedItem = item ? itemNumber : NoItem;
    // Dropped even when the same item is selected again, because its object or icon may have
    // changed meanwhile.
    selection.reset();
    return item;
}

Extent PixelMatrix::selectedExtent() const {
    // The number is compared because selectedItem can also be set directly, as deselect does,
    // without dropping the remembered extent.
    if (selection && selection->itemNumber == selectedItem)
        return selection->extent;
    const ScreenItem* item = shownItem(selectedItem);
    if (!item)
        return {};
    selection = Selection{selectedItem, placedExtent(item->kind, item->id)};
    return selection->extent;
}

const LibObject* PixelMatrix::objectOfItem(std::int16_t itemNumber) const {
    const ScreenItem* item = shownItem(itemNumber);
    return item ? libraries.objects().find(item->id) : nullptr;
}

void PixelMatrix::setTool(std::int32_t newTool, bool leaveCurrent) {
    // Runs while `tool` still names the old tool, since leaveTool decides by it what to finish.
    // With leaveCurrent false the old tool's marks or pending item are left alone.
    if (leaveCurrent)
        leaveTool();
    tool = newTool;
}

void PixelMatrix::leaveTool() {
    switch (tool) {
    case TOOL_REGION_MARKER:
        // The edit redraws every window, this one included, through the change listener.
        defineActiveRegion(selectedItem);
        break;
    case TOOL_INSERT:
    case TOOL_PASTE_COPY:
        pendingId.clear();
        break;
    default:
        break;
    }
}

// Answers -1 outside the picture, hence the signed 64-bit result. At zoom 4 and width 100, view
// point (9, 5) is matrix point (2, 1), index 102.
std::int64_t PixelMatrix::viewToIndex(MatrixPoint viewPoint) const {
    const std::int64_t viewWidth = std::int64_t(matrixBitmap.GetBMPWidth()) * zoom;
    const std::int64_t viewHeight = std::int64_t(matrixBitmap.GetBMPHeight()) * zoom;
    if (viewPoint.x < 0 || viewPoint.y < 0 || viewPoint.x >= viewWidth || viewPoint.y >= viewHeight)
        return -1;
    return indexOf(viewToMatrix(viewPoint));
}

// Expects coordinates of 0 or more: division rounds towards zero, so -1 at zoom 4 would give
// column 0. viewToIndex turns negative points away first.
MatrixPoint PixelMatrix::viewToMatrix(MatrixPoint viewPoint) const {
    return MatrixPoint{viewPoint.x / zoom, viewPoint.y / zoom};
}

MatrixPoint PixelMatrix::indexToPoint(std::uint32_t index) const {
    // Avoids a division by zero when the matrix has no columns.
    if (width == 0)
        return MatrixPoint{static_cast<std::int32_t>(index), 0};
    return MatrixPoint{static_cast<std::int32_t>(index % width),
                       static_cast<std::int32_t>(index / width)};
}

PixelMatrix::ViewRect PixelMatrix::viewRectOf(const Extent& extent, MatrixPoint location) const {
    // Widened to 64 bits so that the products below cannot overflow 32 bits.
    const std::int64_t scale = zoom;
    // Right and bottom reach the last device pixel of the last matrix pixel. At zoom 4, location x
    // 10 and an extent from 0 to 2 give 40 to 40 + 8 + 3 = 51, which is 12 device pixels for 3
    // columns.
    return ViewRect{
        location.x * scale + extent.topLeft.x * scale,
        location.y * scale + extent.topLeft.y * scale,
        location.x * scale + extent.bottomRight.x * scale + scale - 1,
        location.y * scale + extent.bottomRight.y * scale + scale - 1,
    };
}

Extent PixelMatrix::placedExtent(std::uint8_t kind, const std::string& id) const {
    return extentOf(kind, id, std::string(customNameOf(screenId)), libraries);
}

Extent PixelMatrix::objectExtent(const LibObject& object) const {
    const std::string_view custom = customNameOf(screenId);
    // A screen without a customisation name in its id uses the name "Default" for the object's
    // extent.
    return object.extent(custom.empty() ? "Default" : std::string(custom), libraries.icons);
}

} // namespace vude
