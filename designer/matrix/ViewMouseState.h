#pragma once

#include "library/MatrixPoint.h"
#include "library/ScreenItem.h"

#include <cstdint>
#include <string>

namespace vude {

// What a drag in a screen window is doing.
enum DragMode : std::int32_t {
    DRAG_NONE = 0,
    DRAG_BAND = 1, // a rubber band is drawn
    DRAG_ITEM = 2, // an item follows the mouse
};

// A rectangle of client coordinates, right and bottom exclusive.
struct DragRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The mouse state of a screen window, beside its matrix: the gesture under way and what the
// status bar shows of it.
struct ViewMouseState {
    std::int32_t dragMode = DRAG_NONE;
    bool firstDrag = true;  // the next drag rectangle erases no earlier one
    MatrixPoint pressPoint; // client coordinates of the pixel under the last press
    DragRect lastDragRect;  // the drag rectangle drawn before dragRect
    DragRect dragRect;      // the drag rectangle drawn now
    // The item that follows the mouse; NoItem while a new item (the matrix's pendingId) is
    // placed.
    std::int16_t movingItem = NoItem;
    // Where the moving or new item goes when it is dropped, and the icon the moving item's
    // object takes then (empty: it keeps its own). The records change only at the drop, as
    // one edit, so that Esc leaves records and picture as they were.
    MatrixPoint dropLocation;
    std::string attachedIcon;
    Extent movingExtent;        // of what follows the mouse, taken when it was picked up
    std::int32_t bandWidth = 0; // size of the rubber band in matrix pixels; 0: none
    std::int32_t bandHeight = 0;
    MatrixPoint grabOffset; // where the moving item was grabbed, from its location
    bool pressed = false;   // a button press in the view is under way
};

} // namespace vude
