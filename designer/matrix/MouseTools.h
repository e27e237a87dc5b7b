#pragma once

#include "library/MatrixPoint.h"

#include <cstdint>

namespace vude {

class LibrarySet;
class PixelMatrix;
struct LibObject;
struct ViewMouseState;

// What a screen window must do after a mouse step or a tool command.
struct MouseOutcome {
    bool repaint = false;         // the matrix picture changed
    bool eraseBackground = false; // ... and so may the area around it
    bool dragRectMoved = false;   // the drag rectangle moved from lastDragRect to dragRect
    bool showProperties = false;  // the double-clicked item is selected: run Properties
    bool matrixResized = false;   // the screen grew: new scroll sizes
};

// The extent of what follows the mouse: the moving item, with the icon it is given, or
// the new item being placed. Worked out once, when it is picked up (the size of an icon is
// read from its file), and kept in the mouse state.
Extent extentOfMoving(const PixelMatrix& matrix, const ViewMouseState& mouse);

// The mouse gestures of a screen window and the commands that go with them: selecting,
// moving an item, the rubber band that marks or unmarks pixels of an active region, and
// dropping or naming a new item. Works on the window's matrix and mouse state; points are
// client coordinates of the window together with its scroll position, in device pixels.
// A gesture changes the records once, at its end, as one edit; the windows are redrawn
// through the libraries' change listener.
class MouseTools {
public:
    MouseTools(LibrarySet& libraries, PixelMatrix& matrix, ViewMouseState& mouse);

    void buttonDown(MatrixPoint client, MatrixPoint scroll);
    MouseOutcome mouseMove(MatrixPoint client, MatrixPoint scroll, bool leftHeld, bool rightHeld);
    MouseOutcome leftButtonUp(MatrixPoint client, MatrixPoint scroll);
    MouseOutcome rightButtonUp(MatrixPoint client, MatrixPoint scroll);
    MouseOutcome doubleClick(MatrixPoint client, MatrixPoint scroll);
    // Esc: whatever is being placed goes, and the Selection tool takes over.
    MouseOutcome cancel();

    MouseOutcome selectionTool();
    bool canSelectTool() const;
    MouseOutcome regionMarkerTool();
    // Offered only for a selected object without an active region, under the Selection or
    // Region Marker tool.
    bool canMarkRegion() const;
    MouseOutcome defineNewObject();
    bool canDefineNewObject() const;

    MouseOutcome nextObject();
    MouseOutcome previousObject();
    bool canWalkObjects() const;

    // Properties of the selected item: the object or screen properties dialog.
    MouseOutcome properties();
    bool canShowProperties() const;

private:
    std::int64_t pixelAt(MatrixPoint client, MatrixPoint scroll) const;
    std::int16_t ownerOf(std::int64_t index) const;
    MatrixPoint clientOfPixel(std::int64_t index, MatrixPoint scroll) const;
    MouseOutcome toolStep(std::int64_t index);
    // The moving item goes to its drop location, with the icon it is given.
    void dropItem();
    // Shows the properties dialog for `created`, a new object not yet in the library, until
    // its values are accepted or the dialog is cancelled; accepted, the object and its
    // placement at `location` join the libraries as one edit.
    MouseOutcome nameNewObject(const LibObject& created, MatrixPoint location);
    MouseOutcome finishPlacement(std::int16_t itemNumber);
    // The item being placed joins its screen at the drop location, as one edit; answers
    // its number, or NoItem when it could not be placed.
    std::int16_t placeNewItem();
    void endBand(MatrixPoint scroll, bool unmark);

    LibrarySet& libraries;
    PixelMatrix& matrix;
    ViewMouseState& mouse;
};

} // namespace vude
