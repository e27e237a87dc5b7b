#pragma once

#include "icons/kxDIB.h"
#include "library/MatrixPoint.h"
#include "library/ScreenSize.h"
#include "matrix/DrawRepairs.h"
#include "matrix/ItemPriorities.h"
#include "matrix/MatrixPixel.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace vude {

class LibrarySet;
struct LibObject;
struct LibScreen;
struct ScreenItem;

// The layers a window shows, as bits of PixelMatrix::layers.
enum LayerBit : std::uint8_t {
    LAYER_PICTURE = 1,
    LAYER_ACTIVE_REGIONS = 2,
    LAYER_GRAPHICS = 4,
    LAYER_ANCHORS = 8,
    LAYER_UNUSED = 0x10,
};

// What the mouse does in a screen window.
enum MatrixTool : std::int32_t {
    TOOL_SELECTION = 0,
    TOOL_NEW_OBJECT = 1,
    TOOL_REGION_MARKER = 2,
    TOOL_INSERT = 3,     // an item from a library, or pasted as object, is being placed
    TOOL_PASTE_COPY = 4, // a pasted copy of an object is being placed
};

// Which display priority a window draws.
enum PriorityFilter : std::int32_t {
    FILTER_LOW = 0,
    FILTER_NORMAL = 1,
    FILTER_HIGH = 2,
    FILTER_ALL = 3,
};

// A screen window's picture of the screen it shows: per pixel the picture colour, the
// owning item and what the pixel is part of; from these and the layers chosen, a bitmap
// of display colours. It also holds the editing state the window's tools share. Every
// edit goes into the library records; the pixels are rebuilt from them by drawScreen,
// which only reads them.
class PixelMatrix {
public:
    // Screens larger than this are refused (screenSizeRefusal).
    static constexpr std::int32_t MaxSide = MaxScreenSide;
    static constexpr std::uint32_t MaxPixels = MaxScreenPixels;
    // Device pixels per matrix pixel a window can show.
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 16;
    // How deep nested screens are drawn inside each other.
    static constexpr int MaxNesting = 256;
    // How many items one draw places, counting each placement of a nested screen's items:
    // screens that place one another several times multiply, and past this the draw stops.
    static constexpr std::size_t DrawBudget = 1'000'000;

    explicit PixelMatrix(LibrarySet& libraries);

    std::uint32_t width = 118;
    std::uint32_t height = 256;
    std::uint32_t pixelCount = 118 * 256;
    std::string screenId;
    std::string customName; // of the shown screen; empty when it is a default definition
    bool pixelsAllocated = false;
    std::int32_t tool = TOOL_SELECTION;
    std::string pendingId; // the library object or screen being placed
    std::uint8_t pendingKind = KindObject;
    std::int16_t selectedItem = NoItem;
    std::uint8_t layers = LAYER_PICTURE | LAYER_ANCHORS;
    std::int32_t priorityFilter = FILTER_ALL;
    // When not empty, objects are drawn as a build for this customisation compiles them:
    // the generated tables name a placed object by its default definition and select that
    // object's row by the customisation's symbol, so a placement of A or A:X shows A:NAME
    // where the library has it, and A otherwise. Empty: each placement shows the object it
    // names, as a screen window does.
    std::string compiledCustomisation;
    std::uint8_t zoom = 1;           // device pixels per matrix pixel, 1 to 16
    std::vector<MatrixPixel> pixels; // row by row
    kxDIB matrixBitmap;

    // Makes a new library screen, as one edit, and shows it empty.
    // False, after a message, when the size is outside 1 to MaxSide a side or MaxPixels
    // in all; nothing is made then.
    bool createScreen(std::int32_t width, std::int32_t height, const std::string& id,
                      std::uint8_t fullScreen, std::uint8_t includeInOutput);
    // Shows the library screen `id` at its present size; drawScreen then fills it. False,
    // after a message, when there is no such screen or its size is refused as above.
    bool openScreen(const std::string& id);
    // Shows the screen in a matrix of at least `size` (x: width, y: height), so that an item
    // of that size can be placed; the screen itself keeps its size. False, after a message,
    // when such a matrix would be too large.
    bool showAtLeast(MatrixPoint size);
    // The library screen shown, found again by its identifier at every call: a dialog or
    // an edit may have removed or replaced it since the last. None once it has gone.
    const LibScreen* shownScreen() const;
    // Item `itemNumber` of the shown screen; none when the screen or the item has gone.
    const ScreenItem* shownItem(std::int16_t itemNumber) const;
    void splitCustomName();

    // Every pixel gets `colour`, no owner and no flags; the bitmap shows them through the
    // current layers.
    void clear(std::uint32_t colour);
    // Writes one pixel for item `itemNumber` (or NoItem) under the ownership rules: a
    // pixel stays with an item of higher priority, and only items that pass the priority
    // filter are written.
    void setPixel(MatrixPoint point, std::uint32_t colour, std::uint8_t bits,
                  std::int16_t itemNumber, bool keepColour);
    // Mode 1 resets the pixel and shows it; mode 0 only shows it again.
    void erasePixel(MatrixPoint point, int mode);
    std::uint32_t displayColour(std::uint32_t index) const;
    std::uint32_t displayColour(const MatrixPixel& pixel) const;
    // The colour `pixel` shows with `layers` (LayerBit bits): its picture colour (white
    // without LAYER_PICTURE), unless a layer shown or its mark gives it another.
    static std::uint32_t displayColour(const MatrixPixel& pixel, std::uint8_t layers);
    void updatePixel(std::uint32_t index);
    // Recomputes the whole bitmap from the pixels and the layers.
    void refresh();
    void toggleLayer(std::uint8_t bit);

    // Marks or unmarks the pixels of a rectangle, corners included; only while the
    // Region Marker tool is in use.
    void markRect(MatrixPoint topLeft, MatrixPoint bottomRight, bool unmark);
    // Removes `bit` from every pixel that has it and answers those pixels, row by row,
    // relative to `origin`, each with its colour.
    std::deque<MatrixPoint> takeMarkedPixels(std::uint8_t bit, MatrixPoint origin);
    // Makes the marked pixels the active region of the object that item `itemNumber`
    // places, as one edit, and removes the marks.
    void defineActiveRegion(std::int16_t itemNumber);
    // erasePixel over the anchor, the active region and the icon of an item.
    void eraseItem(std::int16_t itemNumber, int mode);

    const ScreenItem* select(std::int16_t itemNumber);
    // The extent of the selected item, worked out once after select(): the size of an icon
    // is read from its file, too slow for every status update and paint. Every change to
    // the libraries selects the item again (the window's update), so it is never out of date.
    Extent selectedExtent() const;
    void deselect() { selectedItem = NoItem; }
    const LibObject* objectOfItem(std::int16_t itemNumber) const;

    void setTool(std::int32_t newTool, bool leaveCurrent);
    void leaveTool();

    // View coordinates: one unit per device pixel; a matrix pixel covers zoom x zoom.
    std::int64_t viewToIndex(MatrixPoint viewPoint) const;
    MatrixPoint viewToMatrix(MatrixPoint viewPoint) const;
    MatrixPoint indexToPoint(std::uint32_t index) const;
    struct ViewRect {
        std::int64_t left, top, right, bottom; // inclusive
    };
    // The view rectangle that `extent` covers at `location`.
    ViewRect viewRectOf(const Extent& extent, MatrixPoint location) const;
    // The extent of object (`kind` KindObject) or screen `id` placed on the shown screen;
    // (0, 0) to (0, 0) when the libraries have no such object or screen.
    Extent placedExtent(std::uint8_t kind, const std::string& id) const;
    // The extent of an object, as it would be, placed on the shown screen.
    Extent objectExtent(const LibObject& object) const;

    // Draws `drawn` (the shown screen when none) with its origin at `offset`; pixels
    // belong to `itemOverride` when it is not NoItem. The top-level draw rebuilds every
    // pixel, keeping items inside their screens and enlarging screens that are too small
    // for an item (starting again then), as the records should have them: what it found is
    // in repairsFound(). Drawing changes no record. False when drawing had to stop (a
    // screen too large to show, or more than DrawBudget items placed); what was drawn until
    // then stays in the matrix.
    bool drawScreen(const LibScreen* drawn = nullptr, MatrixPoint offset = {},
                    std::int16_t itemOverride = NoItem);
    // What the last top-level draw found to repair.
    const DrawRepairs& repairsFound() const { return repairs; }
    // Draws the shown screen and repairs the records as the draw found (repairRecords).
    bool redraw();
    // Draws one item of `holder`, the screen that holds it; false when a screen grew and
    // drawing must start again.
    bool placeItem(const LibScreen& holder, const ScreenItem& item, MatrixPoint offset,
                   std::int16_t itemNumber);
    // Blends the icon into the picture at `origin`; false when the icon library has no
    // icon of that name.
    bool placeGraphic(MatrixPoint origin, const std::string& iconId, std::int16_t itemNumber);
    void placeActiveRegion(const LibObject& object, MatrixPoint origin, std::int16_t itemNumber);
    // Whether the object or screen `id` fits the matrix; `neededSize` gets its width (x)
    // and height (y), or (0, 0) when there is no such object or screen.
    bool fitsInMatrix(std::uint8_t kind, const std::string& id, MatrixPoint& neededSize);
    // As above, for an object as it would be.
    bool fitsInMatrix(const LibObject& object, MatrixPoint& neededSize);

private:
    // Whether setPixel writes pixels for item `itemNumber`, of priority `priority`, under
    // the priority filter.
    bool passesFilter(std::int16_t itemNumber, std::optional<std::int32_t> priority) const {
        return itemNumber == NoItem || priorityFilter == FILTER_ALL || priority == priorityFilter;
    }
    // What the ownership rule of setPixel makes of a pixel of `owner` that item
    // `itemNumber`, of priority `priority`, writes. Asked for the pixels of every item
    // drawn, so it is defined below, where the compiler can inline it.
    enum class Claim : std::uint8_t {
        Free,      // no other item owns the pixel: the item writes it as it is
        TakenOver, // the item writes it once the other item's flags, and colour, are gone
        Refused,   // the pixel stays with its owner, an item of higher priority
    };
    Claim claimOf(std::int16_t owner, std::int16_t itemNumber,
                  std::optional<std::int32_t> priority) const;
    // Writes `icon`, pixels of one icon row, into row `y` of the matrix from column `x`
    // on, each blended over the picture, as setPixel with PIXEL_GRAPHIC would; the bitmap
    // shows them.
    void placeGraphicRow(std::uint32_t y, std::uint32_t x, std::span<const QRgb> icon,
                         std::int16_t itemNumber, std::optional<std::int32_t> priority);
    bool isShowable(const std::string& id, std::int32_t screenWidth, std::int32_t screenHeight);
    void allocate(std::uint32_t newWidth, std::uint32_t newHeight);
    bool contains(MatrixPoint point) const;
    std::uint32_t indexOf(MatrixPoint point) const;
    bool fitsInMatrix(std::int64_t neededWidth, std::int64_t neededHeight,
                      MatrixPoint& neededSize) const;
    bool drawItems(const LibScreen& drawn, MatrixPoint offset, std::int16_t itemOverride);
    // The object that `item` places as this matrix draws it (see compiledCustomisation);
    // none when the library has no such object.
    const LibObject* objectShownBy(const ScreenItem& item) const;
    bool enterNestedScreen(const LibScreen& nested, MatrixPoint origin, std::int16_t itemNumber);
    // A screen's size and an item's location as this draw has them, repairs included.
    MatrixPoint sizeOf(const LibScreen& screen) const;
    MatrixPoint locationOf(const LibScreen& holder, const ScreenItem& item) const;
    // Notes the screens grown and the items moved in this draw as repairs.
    void noteFits();

    LibrarySet& libraries;
    ItemPriorities priorities;                 // of the items of the shown screen
    std::vector<const LibScreen*> nesting;     // the screens being drawn, outermost first
    std::set<const LibScreen*> reportedCycles; // reported in this top-level draw
    std::size_t itemsPlaced = 0;               // in this top-level draw
    bool budgetSpent = false;                  // this draw has placed DrawBudget items
    struct Selection {
        std::int16_t itemNumber = NoItem;
        Extent extent;
    };
    mutable std::optional<Selection> selection; // the selected item's extent, once asked for
    // What this top-level draw found to repair, and the sizes and locations it drew for it.
    DrawRepairs repairs;
    std::map<const LibScreen*, MatrixPoint> grownSizes;
    std::map<std::pair<const LibScreen*, std::int16_t>, MatrixPoint> fittedLocations;
};

inline PixelMatrix::Claim PixelMatrix::claimOf(std::int16_t owner, std::int16_t itemNumber,
                                               std::optional<std::int32_t> priority) const {
    if (owner < 1 || owner == itemNumber || itemNumber == NoItem)
        return Claim::Free;
    const std::optional<std::int32_t> ownerPriority = priorities.of(owner);
    if (!ownerPriority)
        return Claim::Free;
    if (priority && *ownerPriority > *priority)
        return Claim::Refused;
    return Claim::TakenOver;
}

inline std::uint32_t PixelMatrix::displayColour(const MatrixPixel& pixel, std::uint8_t layers) {
    std::uint32_t colour = (layers & LAYER_PICTURE) ? pixel.colour : White;
    if ((layers & LAYER_ACTIVE_REGIONS) && (pixel.flags & PIXEL_ACTIVE))
        colour = 0x000060; // dark red
    if ((layers & LAYER_GRAPHICS) && (pixel.flags & PIXEL_GRAPHIC))
        colour = 0x00FF00; // green
    if ((layers & LAYER_ANCHORS) && (pixel.flags & PIXEL_ANCHOR))
        colour = 0xFF0000; // blue
    if (pixel.flags & PIXEL_MARKED)
        colour = 0xFF00FF; // magenta, whatever the layers
    if ((layers & LAYER_UNUSED) && !(pixel.flags & PIXEL_GRAPHIC))
        colour = 0x0000FF; // red
    return colour;
}

// Mixes colour `source` of opacity `opacity` (0 to 255) over `destination`, channel by
// channel.
std::uint32_t blend(std::uint32_t destination, std::uint32_t source, std::uint8_t opacity);

} // namespace vude
