#include "matrix/MouseTools.h"

#include "library/LibrarySet.h"
#include "library/ObjectPropertiesEdit.h"
#include "matrix/PixelMatrix.h"
#include "matrix/ViewMouseState.h"

#include <algorithm>

namespace vude {

namespace {

constexpr const char* NewObjectId = "DEFAULT_ID";

} // namespace

MouseTools::MouseTools(LibrarySet& libraries, PixelMatrix& matrix, ViewMouseState& mouse)
    : libraries(libraries), matrix(matrix), mouse(mouse) {}

std::int64_t MouseTools::pixelAt(MatrixPoint client, MatrixPoint scroll) const {
    return matrix.viewToIndex(client + scroll);
}

std::int16_t MouseTools::ownerOf(std::int64_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= matrix.pixels.size())
        return NoItem;
    return matrix.pixels[static_cast<std::size_t>(index)].owner;
}

// The client coordinates of the top-left device pixel of a matrix pixel.
MatrixPoint MouseTools::clientOfPixel(std::int64_t index, MatrixPoint scroll) const {
    const MatrixPoint point = matrix.indexToPoint(static_cast<std::uint32_t>(index));
    return MatrixPoint{point.x * matrix.zoom, point.y * matrix.zoom} - scroll;
}

void MouseTools::buttonDown(MatrixPoint client, MatrixPoint scroll) {
    const std::int64_t index = pixelAt(client, scroll);
    if (index != -1) {
        mouse.pressPoint = clientOfPixel(index, scroll);
    } else {
        // Outside the matrix: the corner of the pixel the point would be, so that a band
        // dragged into the matrix starts on a pixel's edge.
        const MatrixPoint view = client + scroll;
        const auto corner = [&](std::int32_t at) {
            return at < 0 ? -((-at + matrix.zoom - 1) / matrix.zoom) * matrix.zoom
                          : at / matrix.zoom * matrix.zoom;
        };
        mouse.pressPoint = MatrixPoint{corner(view.x), corner(view.y)} - scroll;
    }
    mouse.pressed = true;
}

MouseOutcome MouseTools::mouseMove(MatrixPoint client, MatrixPoint scroll, bool leftHeld,
                                   bool rightHeld) {
    const std::int64_t index = pixelAt(client, scroll);
    const std::int16_t itemUnder = ownerOf(index);
    if (mouse.dragMode == DRAG_NONE) {
        if (index == -1 || !mouse.pressed || !(leftHeld || rightHeld))
            return {};
        ScreenItem* item = matrix.shownItem(itemUnder);
        if (matrix.tool != TOOL_SELECTION || !item || !leftHeld) {
            mouse.dragMode = DRAG_BAND;
        } else {
            mouse.dragMode = DRAG_ITEM;
            mouse.movingItem = itemUnder;
            mouse.grabOffset =
                matrix.indexToPoint(static_cast<std::uint32_t>(index)) - item->location;
            mouse.dropLocation = item->location;
            item->computeExtent(matrix.customName, libraries);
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
        if (index != -1) {
            const MatrixPoint corner = clientOfPixel(index, scroll);
            band.right = corner.x + matrix.zoom;
            band.bottom = corner.y + matrix.zoom;
        } else {
            band.right = std::min(client.x, viewWidth - scroll.x);
            band.bottom = std::min(client.y, viewHeight - scroll.y);
        }
        if (band.right < band.left)
            band.right = band.left + 1;
        if (band.bottom < band.top)
            band.bottom = band.top + 1;
        mouse.firstDrag = false;
        mouse.bandWidth = (band.right - band.left) / matrix.zoom;
        mouse.bandHeight = (band.bottom - band.top) / matrix.zoom;
        outcome.dragRectMoved = true;
        mouse.lastDragRect = band;
        return outcome;
    }
    if (mouse.dragMode == DRAG_ITEM) {
        ScreenItem* item = matrix.shownItem(mouse.movingItem);
        if (index == -1 || !item)
            return {};
        const MatrixPoint candidate =
            matrix.indexToPoint(static_cast<std::uint32_t>(index)) - mouse.grabOffset;
        const PixelMatrix::ViewRect at = matrix.itemViewRect(mouse.movingItem, candidate);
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

void MouseTools::endBand(MatrixPoint scroll, bool unmark) {
    mouse.dragMode = DRAG_NONE;
    const DragRect& band = mouse.dragRect;
    const MatrixPoint topLeft = matrix.viewToMatrix(MatrixPoint{band.left, band.top} + scroll);
    const MatrixPoint bottomRight =
        matrix.viewToMatrix(MatrixPoint{band.right - 1, band.bottom - 1} + scroll);
    matrix.markRect(topLeft, bottomRight, unmark);
}

MouseOutcome MouseTools::leftButtonUp(MatrixPoint client, MatrixPoint scroll) {
    if (!mouse.pressed)
        return {};
    mouse.pressed = false;
    const std::int64_t index = pixelAt(client, scroll);
    mouse.bandWidth = 0;
    mouse.bandHeight = 0;
    std::int16_t placed = NoItem;
    if (mouse.dragMode == DRAG_BAND) {
        endBand(scroll, false);
    } else if (mouse.dragMode == DRAG_ITEM) {
        if (index == -1)
            return {}; // a drop outside the matrix is refused; the item follows on
        mouse.dragMode = DRAG_NONE;
        if (ScreenItem* item = matrix.shownItem(mouse.movingItem))
            item->location = mouse.dropLocation;
        if (!mouse.refreshAllOnDrop)
            matrix.drawScreen();
        libraries.markModified();
        placed = mouse.movingItem;
        if (matrix.tool == TOOL_SELECTION) {
            matrix.deselect();
            matrix.select(placed);
            MouseOutcome outcome;
            outcome.repaint = true;
            outcome.updateAllScreenViews = mouse.refreshAllOnDrop;
            mouse.refreshAllOnDrop = false;
            return outcome;
        }
    }
    MouseOutcome outcome = index == -1 ? MouseOutcome{} : toolStep(index, placed);
    outcome.repaint = true;
    return outcome;
}

MouseOutcome MouseTools::toolStep(std::int64_t index, std::int16_t placed) {
    const MatrixPoint released = matrix.indexToPoint(static_cast<std::uint32_t>(index));
    switch (matrix.tool) {
    case TOOL_SELECTION:
        matrix.deselect();
        if (const std::int16_t owner = ownerOf(index); owner != NoItem)
            matrix.select(owner);
        return {};
    case TOOL_REGION_MARKER:
        matrix.setPixel(released, 0xFFFFFF, PIXEL_MARKED, NoItem, false);
        return {};
    case TOOL_NEW_OBJECT: {
        LibScreen* screen = matrix.shownScreen();
        if (!screen)
            return {};
        LibObject created;
        created.id = NewObjectId;
        libraries.objects.append(std::move(created));
        const std::int16_t item =
            screen->addItem(NewObjectId, released, KindObject, PriorityNormal);
        matrix.drawScreen();
        return nameNewObject(item);
    }
    case TOOL_PASTE_COPY:
        return nameNewObject(placed);
    case TOOL_INSERT:
        return finishPlacement(placed);
    default:
        return {};
    }
}

MouseOutcome MouseTools::nameNewObject(std::int16_t itemNumber) {
    const PlacedItem placed{matrix.screenId, itemNumber};
    if (editPlacedObject(libraries, placed) == AfterObjectProperties::UpdateAllScreenViews) {
        matrix.drawScreen();
        return finishPlacement(itemNumber);
    }
    // Cancelled: the new object and its placement go again.
    libraries.objects.remove(NewObjectId);
    if (LibScreen* screen = matrix.shownScreen())
        screen->removeItem(itemNumber);
    matrix.setTool(TOOL_SELECTION, false);
    if (!mouse.refreshAllOnDrop) {
        matrix.drawScreen();
        matrix.refresh();
    }
    MouseOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

MouseOutcome MouseTools::finishPlacement(std::int16_t itemNumber) {
    matrix.deselect();
    matrix.select(itemNumber);
    matrix.setTool(TOOL_SELECTION, false);
    libraries.markModified();
    MouseOutcome outcome;
    outcome.repaint = true;
    outcome.updateAllScreenViews = mouse.refreshAllOnDrop;
    mouse.refreshAllOnDrop = false;
    return outcome;
}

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

MouseOutcome MouseTools::cancel() {
    if (matrix.tool == TOOL_PASTE_COPY)
        libraries.objects.remove(matrix.pendingId);
    if (matrix.tool == TOOL_PASTE_COPY || matrix.tool == TOOL_INSERT) {
        if (LibScreen* screen = matrix.shownScreen())
            screen->removeItem(mouse.movingItem);
        matrix.pendingId.clear();
        mouse.movingItem = NoItem;
    }
    // Straight to the Selection tool: marks stay until the next draw, and no region is made.
    matrix.tool = TOOL_SELECTION;
    mouse.dragMode = DRAG_NONE;
    mouse.refreshAllOnDrop = false;
    MouseOutcome outcome;
    outcome.repaint = true;
    outcome.eraseBackground = true;
    return outcome;
}

bool MouseTools::canSelectTool() const {
    return matrix.tool != TOOL_NEW_OBJECT && matrix.tool != TOOL_INSERT &&
           matrix.tool != TOOL_PASTE_COPY;
}

MouseOutcome MouseTools::selectionTool() {
    const bool wasMarking = matrix.tool == TOOL_REGION_MARKER;
    matrix.setTool(TOOL_SELECTION, true);
    if (wasMarking)
        libraries.markModified();
    MouseOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

bool MouseTools::canMarkRegion() const {
    if (matrix.tool != TOOL_SELECTION && matrix.tool != TOOL_REGION_MARKER)
        return false;
    const ScreenItem* item = matrix.shownItem(matrix.selectedItem);
    if (!item || item->kind != KindObject)
        return false;
    const LibObject* object = matrix.objectOfItem(matrix.selectedItem);
    return object && !object->hasActiveRegion;
}

MouseOutcome MouseTools::regionMarkerTool() {
    if (matrix.tool == TOOL_REGION_MARKER) {
        // Leaving the tool makes the marks the selected object's active region.
        matrix.setTool(TOOL_SELECTION, true);
        libraries.markModified();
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

bool MouseTools::canWalkObjects() const {
    const LibScreen* screen = matrix.shownScreen();
    return matrix.tool == TOOL_SELECTION && screen && !screen->items.empty();
}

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
    if (const ScreenItem* previous = screen->previousItem(matrix.selectedItem))
        matrix.select(previous->itemNumber);
    MouseOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

bool MouseTools::canShowProperties() const {
    return matrix.tool == TOOL_SELECTION && matrix.selectedItem != NoItem;
}

MouseOutcome MouseTools::properties() {
    matrix.setTool(TOOL_SELECTION, true);
    const ScreenItem* item = matrix.shownItem(matrix.selectedItem);
    if (!item)
        return {};
    const PlacedItem placed{matrix.screenId, item->itemNumber};
    MouseOutcome outcome;
    if (item->kind == KindScreen) {
        if (editScreenProperties(libraries, placed)) {
            matrix.drawScreen();
            libraries.markModified();
            outcome.repaint = true;
            outcome.eraseBackground = true;
        }
        return outcome;
    }
    switch (editPlacedObject(libraries, placed)) {
    case AfterObjectProperties::UpdateAllScreenViews:
        outcome.updateAllScreenViews = true;
        break;
    case AfterObjectProperties::RedrawMatrix:
        matrix.drawScreen();
        outcome.repaint = true;
        break;
    case AfterObjectProperties::Nothing:
        break;
    }
    return outcome;
}

} // namespace vude
