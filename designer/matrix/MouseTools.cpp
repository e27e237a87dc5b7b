/*
 * Turns presses, moves and releases over a screen window into selections, marks and edits. A press
 * is noted, a move with a button held starts a band or an item drag, and the release ends it by
 * marking the band, dropping the item or letting the current tool act. The mouse state carries the
 * gesture from one call to the next, and the matrix supplies the tool, the pixels and their
 * owners. Records change when a gesture ends, so cancel has just the picture, the tool and the
 * mouse state to put back.
 */
#include "matrix/MouseTools.h"

#include "library/ItemFit.h"
#include "library/LibraryEdit.h"
#include "library/ObjectPropertiesEdit.h"
#include "matrix/PixelMatrix.h"
#include "matrix/ViewMouseState.h"

#include <algorithm>
#include <utility>

namespace vude {

namespace {

// The id that a new object or a copy starts with when it is handed to addNamedObject.
constexpr const char* NewObjectId = "DEFAULT_ID";

} // namespace

// With no moving item, what follows the mouse is the pending object or screen, which has no item
// number yet.
Extent extentOfMoving(const PixelMatrix& matrix, const ViewMouseState& mouse) {
    if (mouse.movingItem == NoItem)
        return matrix.placedExtent(matrix.pendingKind, matrix.pendingId);
    const ScreenItem* item = matrix.shownItem(mouse.movingItem);
    if (!item)
        return {};
    const LibObject* object = matrix.objectOfItem(mouse.movingItem);
    if (mouse.attachedIcon.empty() || !object)
        return matrix.placedExtent(item->kind, item->id);
    // The icon is tried on a copy, because the record must not change before the drop.
    LibObject withIcon = *object;
    withIcon.iconId = mouse.attachedIcon;
    return matrix.objectExtent(withIcon);
}

MouseTools::MouseTools(LibrarySet& libraries, PixelMatrix& matrix, ViewMouseState& mouse)
    : libraries(libraries), matrix(matrix), mouse(mouse) {}

// Gives -1 for a point outside the matrix; callers test for it before using the index.
std::int64_t MouseTools::pixelAt(MatrixPoint client, MatrixPoint scroll) const {
    return matrix.viewToIndex(client + scroll);
}

// Accepts the -1 of pixelAt and answers NoItem, so a caller may ask before it has checked the
// index.
std::int16_t MouseTools::ownerOf(std::int64_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= matrix.pixels.size())
        return NoItem;
    return matrix.pixels[static_cast<std::size_t>(index)].owner;
}

// The client coordinates of the top-left device pixel of a matrix pixel.
MatrixPoint MouseTools::clientOfPixel(std::int64_t index, MatrixPoint scroll) const {
    // At zoom 4 with a scroll of (5, 0), pixel (3, 2) starts at view point (12, 8), which is
    // client point (7, 8).
    const MatrixPoint point = matrix.indexToPoint(static_cast<std::uint32_t>(index));
    return MatrixPoint{point.x * matrix.zoom, point.y * matrix.zoom} - scroll;
}

// Notes where the press happened and does nothing else; whether it becomes a band, an item drag or
// a plain click is settled by the moves and the release that follow.
void MouseTools::buttonDown(MatrixPoint client, MatrixPoint scroll) {
    const std::int64_t index = pixelAt(client, scroll);
    if (index != -1) {
        mouse.pressPoint = clientOfPixel(index, scroll);
    } else {
        // Outside the matrix: the corner of the pixel the point would be, so that a band
        // dragged into the matrix starts on a pixel's edge.
        const MatrixPoint view = client + scroll;
        // Rounds down to a multiple of the zoom on both sides of zero. Integer division cuts
        // towards zero, so negative values need their own branch: at zoom 4, 9 gives 8, while -1
        // gives -4 and not 0.
        const auto corner = [&](std::int32_t at) {
            return at < 0 ? -((-at + matrix.zoom - 1) / matrix.zoom) * matrix.zoom
                          : at / matrix.zoom * matrix.zoom;
        };
        mouse.pressPoint = MatrixPoint{corner(view.x), corner(view.y)} - scroll;
    }
    mouse.pressed = true;
}

// Starts a gesture if none is under way, then carries it on. The held buttons matter just for the
// start: an item drag already in progress follows the mouse with no button down, as it must after
// a refused drop.
MouseOutcome MouseTools::mouseMove(MatrixPoint client, MatrixPoint scroll, bool leftHeld,
                                   bool rightHeld) {
    const std::int64_t index = pixelAt(client, scroll);
    const std::int16_t itemUnder = ownerOf(index);
    if (mouse.dragMode == DRAG_NONE) {
        if (index == -1 || !mouse.pressed || !(leftHeld || rightHeld))
            return {};
        const ScreenItem* item = matrix.shownItem(itemUnder);
        // An item is picked up with the left button under the Selection tool; another tool, the
        // right button or a spot without an item starts a band.
        if (matrix.tool != TOOL_SELECTION || !item || !leftHeld) {
            mouse.dragMode = DRAG_BAND;
        } else {
            mouse.dragMode = DRAG_ITEM;
            mouse.movingItem = itemUnder;
            // Keeps the grabbed pixel under the mouse. An item at (10, 5) grabbed at pixel (12, 9)
            // has offset (2, 4), and moving to pixel (20, 9) then puts the item at (18, 5).
            mouse.grabOffset =
                matrix.indexToPoint(static_cast<std::uint32_t>(index)) - item->location;
            mouse.dropLocation = item->location;
            mouse.movingExtent = extentOfMoving(matrix, mouse);
        }
        mouse.firstDrag = true;
    }
    const std::int32_t viewWidth = matrix.matrixBitmap.GetBMPWidth() * matrix.zoom;
    const std::int32_t viewHeight = matrix.matrixBitmap.GetBMPHeight() * matrix.zoom;
    MouseOutcome outcome;
    if (mouse.dragMode == DRAG_BAND) {
        // The band always grows right and down from the press point.
        DragRect& band = mouse.dragRect;
        band.left = mouse.pressPoint.x;
        band.top = mouse.pressPoint.y;
        // Over the matrix the band takes in the whole pixel under the mouse, hence one zoom step
        // past its corner. Outside it, the band follows the mouse but stops at the right and
        // bottom edges of the picture.
        if (index != -1) {
            const MatrixPoint corner = clientOfPixel(index, scroll);
            band.right = corner.x + matrix.zoom;
            band.bottom = corner.y + matrix.zoom;
        } else {
            band.right = std::min(client.x, viewWidth - scroll.x);
            band.bottom = std::min(client.y, viewHeight - scroll.y);
        }
        // A drag to the left or upwards leaves a band one device pixel thick. With the press at 40
        // and the right edge at 20, the right edge becomes 41.
        if (band.right < band.left)
            band.right = band.left + 1;
        if (band.bottom < band.top)
            band.bottom = band.top + 1;
        mouse.firstDrag = false;
        // The band's size in matrix pixels: at zoom 4, a band from 8 to 20 is 3 wide. A band
        // thinner than one pixel counts as 0.
        mouse.bandWidth = (band.right - band.left) / matrix.zoom;
        mouse.bandHeight = (band.bottom - band.top) / matrix.zoom;
        outcome.dragRectMoved = true;
        mouse.lastDragRect = band;
        return outcome;
    }
    if (mouse.dragMode == DRAG_ITEM) {
        // A redraw or an edit may have taken the item away during the drag. NoItem is no such
        // case: it stands for a new item being placed.
        const bool itemGone = mouse.movingItem != NoItem && !matrix.shownItem(mouse.movingItem);
        if (index == -1 || itemGone)
            return {};
        const MatrixPoint candidate =
            matrix.indexToPoint(static_cast<std::uint32_t>(index)) - mouse.grabOffset;
        const PixelMatrix::ViewRect at = matrix.viewRectOf(mouse.movingExtent, candidate);
        // The whole extent has to fit, not just the location. A place that fails is ignored, so
        // dropLocation and the drag rectangle stay at the last one that fitted, and a release
        // there drops the item at that place.
        const bool acceptable = candidate.x >= 0 && candidate.y >= 0 && at.left >= 0 &&
                                at.top >= 0 && at.right < viewWidth && at.bottom < viewHeight;
        if (!acceptable)
            return {};
        // Only the drag rectangle follows the mouse; the pixels are drawn again at the drop.
        mouse.dropLocation = candidate;
        mouse.lastDragRect = mouse.dragRect;
        mouse.dragRect = DragRect{static_cast<std::int32_t>(at.left) - scroll.x,
                                  static_cast<std::int32_t>(at.top) - scroll.y,
                                  static_cast<std::int32_t>(at.right) - scroll.x,
                                  static_cast<std::int32_t>(at.bottom) - scroll.y};
        mouse.firstDrag = false;
        outcome.dragRectMoved = true;
    }
    return outcome;
}

// Ends a band of either button: the left one marks, the right one unmarks. The band is in client
// coordinates, so the scroll position is added before converting.
void MouseTools::endBand(MatrixPoint scroll, bool unmark) {
    mouse.dragMode = DRAG_NONE;
    const DragRect& band = mouse.dragRect;
    const MatrixPoint topLeft = matrix.viewToMatrix(MatrixPoint{band.left, band.top} + scroll);
    // The right and bottom edges lie just past the band. At zoom 4, a band from 8 to 16 covers
    // pixels 2 and 3; without the minus 1, pixel 4 would be included too.
    const MatrixPoint bottomRight =
        matrix.viewToMatrix(MatrixPoint{band.right - 1, band.bottom - 1} + scroll);
    matrix.markRect(topLeft, bottomRight, unmark);
}

// Finishes a left-button gesture. A release without a noted press is ignored. After a band, the
// current tool still acts on the pixel under the mouse, as after a plain click.
MouseOutcome MouseTools::leftButtonUp(MatrixPoint client, MatrixPoint scroll) {
    if (!mouse.pressed)
        return {};
    mouse.pressed = false;
    const std::int64_t index = pixelAt(client, scroll);
    mouse.bandWidth = 0;
    mouse.bandHeight = 0;
    if (mouse.dragMode == DRAG_BAND) {
        endBand(scroll, false);
    } else if (mouse.dragMode == DRAG_ITEM) {
        // The drag mode stays DRAG_ITEM here while the press is already cleared, so the next
        // attempt to drop needs a new press.
        if (index == -1)
            return {}; // a drop outside the matrix is refused; the item follows on
        mouse.dragMode = DRAG_NONE;
        // Under the Selection tool the drag moved an existing item. Under the Insert and Paste
        // tools it carried a new one, which toolStep below places at dropLocation.
        if (matrix.tool == TOOL_SELECTION) {
            const std::int16_t dropped = mouse.movingItem;
            dropItem();
            matrix.deselect();
            matrix.select(dropped);
            MouseOutcome outcome;
            outcome.repaint = true;
            return outcome;
        }
    }
    MouseOutcome outcome = index == -1 ? MouseOutcome{} : toolStep(index);
    outcome.repaint = true;
    return outcome;
}

// Writes the move, and the icon if one is being attached, as one edit, so both are done or undone
// together.
void MouseTools::dropItem() {
    const ScreenItem* item = matrix.shownItem(mouse.movingItem);
    // Taken out of the mouse state before the item is checked, so the icon is not carried into the
    // next drag even if the item is gone.
    const std::string icon = std::exchange(mouse.attachedIcon, std::string());
    if (!item)
        return;
    LibraryEdit edit(libraries,
                     icon.empty() ? "Move " + item->id : "Attach icon " + icon + " to " + item->id);
    if (!icon.empty())
        if (LibObject* object = edit.object(item->id))
            object->iconId = icon;
    edit.screen(matrix.screenId)->findItem(mouse.movingItem)->location = mouse.dropLocation;
    edit.commit();
}

// Does what a click with the current tool means, for a release inside the matrix. The index must
// not be -1, since it is converted to a point without a check.
MouseOutcome MouseTools::toolStep(std::int64_t index) {
    const MatrixPoint released = matrix.indexToPoint(static_cast<std::uint32_t>(index));
    switch (matrix.tool) {
    case TOOL_SELECTION:
        matrix.deselect();
        if (const std::int16_t owner = ownerOf(index); owner != NoItem)
            matrix.select(owner);
        return {};
    case TOOL_REGION_MARKER:
        // A click marks a single pixel. After a band, this is the pixel under the mouse at the
        // release.
        matrix.setPixel(released, 0xFFFFFF, PIXEL_MARKED, NoItem, false);
        return {};
    // A new object goes where the mouse was released, while a copy and an inserted item go to
    // dropLocation, the last place where their extent fitted.
    case TOOL_NEW_OBJECT: {
        LibObject created;
        created.id = NewObjectId;
        return nameNewObject(created, released);
    }
    case TOOL_PASTE_COPY: {
        // If the original is no longer in the library, the copy starts as an empty object.
        const LibObject* original = libraries.objects().find(matrix.pendingId);
        LibObject copy;
        if (original)
            copy.copyFrom(*original);
        copy.id = NewObjectId;
        copy.reserved = 0;
        return nameNewObject(copy, mouse.dropLocation);
    }
    case TOOL_INSERT: {
        const std::int16_t placed = placeNewItem();
        // An item that could not be placed ends like a cancelled one, so the tool does not stay on
        // Insert.
        if (placed == NoItem)
            return cancel();
        return finishPlacement(placed);
    }
    default:
        return {};
    }
}

std::int16_t MouseTools::placeNewItem() {
    LibraryEdit edit(libraries, "Insert " + matrix.pendingId);
    LibScreen* screen = edit.screen(matrix.screenId);
    // Both ways of failing, no screen and no item added, leave without a commit.
    if (!screen)
        return NoItem;
    // A nested screen calls for the new screen format; an object does not. It is asked for inside
    // the same edit as the item.
    if (matrix.pendingKind == KindScreen)
        edit.useNewScreenFormat();
    const std::int16_t placed =
        addFittedItem(*screen, matrix.pendingKind, matrix.pendingId,
                      matrix.placedExtent(matrix.pendingKind, matrix.pendingId), mouse.dropLocation,
                      PriorityNormal);
    if (placed != NoItem)
        edit.commit();
    return placed;
}

MouseOutcome MouseTools::nameNewObject(const LibObject& created, MatrixPoint location) {
    const std::int16_t placed = addNamedObject(libraries, matrix.screenId, created, location);
    if (placed != NoItem)
        return finishPlacement(placed);
    // Cancelled: nothing joined the libraries, and the picture shows the screen as it is.
    return cancel();
}

// The common end of inserting, pasting and defining: nothing is pending any more, the placed item
// is the selection, and the Selection tool is back.
MouseOutcome MouseTools::finishPlacement(std::int16_t itemNumber) {
    matrix.pendingId.clear();
    matrix.deselect();
    matrix.select(itemNumber);
    matrix.setTool(TOOL_SELECTION, false);
    MouseOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

// Unmarks the band, or acts on the pixel under the mouse. Unlike the left button it needs no noted
// press. After a band it goes on to the single pixel too, so a plain right click under the Region
// Marker tool clears one pixel.
MouseOutcome MouseTools::rightButtonUp(MatrixPoint client, MatrixPoint scroll) {
    mouse.pressed = false;
    const std::int64_t index = pixelAt(client, scroll);
    mouse.bandWidth = 0;
    mouse.bandHeight = 0;
    MouseOutcome outcome;
    if (mouse.dragMode == DRAG_BAND) {
        endBand(scroll, true);
        outcome.repaint = true;
        outcome.eraseBackground = true;
    } else if (mouse.dragMode == DRAG_ITEM) {
        return {}; // the item follows the mouse until the left button drops it
    }
    if (index == -1)
        return outcome;
    if (matrix.tool == TOOL_REGION_MARKER) {
        // Clears more than the mark; the next full draw brings the rest back.
        MatrixPixel& pixel = matrix.pixels[static_cast<std::size_t>(index)];
        pixel.flags = 0;
        pixel.owner = NoItem;
        matrix.updatePixel(static_cast<std::uint32_t>(index));
        outcome.repaint = true;
    } else if (matrix.tool == TOOL_SELECTION) {
        matrix.deselect();
        outcome.repaint = true;
    }
    return outcome;
}

// Selects the item under the mouse and asks for its properties. The dialog is left to the window,
// and is requested only if an item ended up selected.
MouseOutcome MouseTools::doubleClick(MatrixPoint client, MatrixPoint scroll) {
    const std::int64_t index = pixelAt(client, scroll);
    if (matrix.tool != TOOL_SELECTION || index == -1)
        return {};
    matrix.deselect();
    matrix.select(ownerOf(index));
    MouseOutcome outcome;
    outcome.repaint = true;
    outcome.showProperties = matrix.selectedItem != NoItem;
    return outcome;
}

// Must read the tool and the attached icon before resetting them, since they tell whether the
// picture has to be rebuilt from the records.
MouseOutcome MouseTools::cancel() {
    // Nothing of a gesture is in the records before it ends; only the picture may differ:
    // a matrix enlarged for a new item, or an item whose icon is being attached.
    const bool pictureChanged = matrix.tool == TOOL_INSERT || matrix.tool == TOOL_PASTE_COPY ||
                                matrix.tool == TOOL_NEW_OBJECT || !mouse.attachedIcon.empty();
    MouseOutcome outcome;
    if (pictureChanged) {
        // Noted before the screen is opened again, which may undo an enlargement. If the matrix
        // had grown to 300 wide and returns to 240, the window is told to set new scroll sizes.
        const std::uint32_t shownWidth = matrix.width;
        const std::uint32_t shownHeight = matrix.height;
        if (matrix.openScreen(matrix.screenId))
            matrix.drawScreen();
        outcome.matrixResized = matrix.width != shownWidth || matrix.height != shownHeight;
    }
    matrix.pendingId.clear();
    mouse.movingItem = NoItem;
    mouse.attachedIcon.clear();
    // Straight to the Selection tool: marks stay until the next draw, and no region is made.
    matrix.tool = TOOL_SELECTION;
    mouse.dragMode = DRAG_NONE;
    outcome.repaint = true;
    outcome.eraseBackground = true;
    return outcome;
}

// Refused while something is being placed; that ends with a drop or with cancel.
bool MouseTools::canSelectTool() const {
    return matrix.tool != TOOL_NEW_OBJECT && matrix.tool != TOOL_INSERT &&
           matrix.tool != TOOL_PASTE_COPY;
}

MouseOutcome MouseTools::selectionTool() {
    matrix.setTool(TOOL_SELECTION, true);
    MouseOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

// The Region Marker tool counts as well, because choosing the command a second time is how the
// marks become a region.
bool MouseTools::canMarkRegion() const {
    if (matrix.tool != TOOL_SELECTION && matrix.tool != TOOL_REGION_MARKER)
        return false;
    const ScreenItem* item = matrix.shownItem(matrix.selectedItem);
    // A nested screen is an item too, but active regions belong to objects.
    if (!item || item->kind != KindObject)
        return false;
    const LibObject* object = matrix.objectOfItem(matrix.selectedItem);
    return object && !object->hasActiveRegion;
}

MouseOutcome MouseTools::regionMarkerTool() {
    if (matrix.tool == TOOL_REGION_MARKER) {
        // Leaving the tool makes the marks the selected object's active region.
        matrix.setTool(TOOL_SELECTION, true);
    } else {
        matrix.setTool(TOOL_REGION_MARKER, true);
    }
    MouseOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

bool MouseTools::canDefineNewObject() const {
    return matrix.tool == TOOL_SELECTION || matrix.tool == TOOL_NEW_OBJECT;
}

MouseOutcome MouseTools::defineNewObject() {
    matrix.setTool(TOOL_NEW_OBJECT, true);
    MouseOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

// The walk needs at least one item, and is not offered while another tool is at work.
bool MouseTools::canWalkObjects() const {
    const LibScreen* screen = matrix.shownScreen();
    return matrix.tool == TOOL_SELECTION && screen && !screen->items.empty();
}

// Steps through the items in list order and starts over at the end. With items 3, 7 and 9, the
// step after 9 selects 3, as it does when nothing is selected or the selected item is no longer in
// the list.
MouseOutcome MouseTools::nextObject() {
    const LibScreen* screen = matrix.shownScreen();
    if (!screen || screen->items.empty())
        return {};
    const ItemList& items = screen->items;
    auto next = items.begin();
    if (matrix.selectedItem != NoItem) {
        const auto selected = items.locate(matrix.selectedItem);
        if (selected != items.end() && std::next(selected) != items.end())
            next = std::next(selected);
    }
    matrix.select(next->itemNumber);
    MouseOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

MouseOutcome MouseTools::previousObject() {
    const LibScreen* screen = matrix.shownScreen();
    if (!screen)
        return {};
    // When there is no previous item to go to, the selection stays as it is.
    if (const ScreenItem* previous = screen->previousItem(matrix.selectedItem))
        matrix.select(previous->itemNumber);
    MouseOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

bool MouseTools::canShowProperties() const {
    return matrix.tool == TOOL_SELECTION && matrix.selectedItem != NoItem;
}

// Switches to the Selection tool first and looks up the selected item afterwards, so the dialog is
// chosen for the item as it is after the switch.
MouseOutcome MouseTools::properties() {
    matrix.setTool(TOOL_SELECTION, true);
    const ScreenItem* item = matrix.shownItem(matrix.selectedItem);
    if (!item)
        return {};
    // What the dialogs change, they change through edits, which redraw every window.
    const PlacedItem placed{matrix.screenId, item->itemNumber};
    // The dialogs are given the screen id and the item number, not a pointer to the record.
    if (item->kind == KindScreen)
        editScreenProperties(libraries, placed);
    else
        editPlacedObject(libraries, placed);
    MouseOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

} // namespace vude
