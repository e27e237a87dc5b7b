#pragma once

#include <optional>
#include <string>

namespace vude {

class PixelMatrix;
struct LibScreen;
struct ViewMouseState;

// The indicator panes of the main window's status bar that describe the active screen
// window, by their resource numbers.
enum StatusPane : int {
    PaneMatrixSize = 101,  // matrix width and height
    PaneZoom = 102,        // zoom factor
    PaneLocation = 103,    // rubber band size, or where the item is
    PanePriority = 104,    // display priority of the selected item
    PaneSelection = 105,   // kind and identifier of the selected item
    PaneItemSize = 107,    // size of the selected item's area
    PaneScreenFlags = 108, // full screen, included, orientation
};

// What a screen window shows of its state in one pane: the matrix, its mouse state and the
// library screen it shows (found again by its identifier, so it may be gone). None when the
// pane keeps the text it had.
std::optional<std::string> statusPaneText(StatusPane pane, const PixelMatrix& matrix,
                                          const ViewMouseState& mouse, const LibScreen* screen);

} // namespace vude
