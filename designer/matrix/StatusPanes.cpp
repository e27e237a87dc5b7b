/*
 * Turns the state of a screen window into the text of one status bar pane. The selected item is
 * looked up afresh from the matrix's selection on each call, then the pane number picks the
 * source: matrix, mouse gesture, item or screen record. An empty string blanks a pane, which
 * differs from answering nothing.
 */
#include "matrix/StatusPanes.h"

#include "library/LibScreen.h"
#include "matrix/PixelMatrix.h"
#include "matrix/ViewMouseState.h"

#include <cstdio>

namespace vude {

namespace {

template <typename... Values> std::string formatted(const char* format, Values... values) {
    // Longer text is cut to 63 characters. The values must match the format's types, as nothing
    // converts them.
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

const ScreenItem* findItem(const LibScreen* screen, std::int16_t itemNumber) {
    return screen && itemNumber != NoItem ? screen->findItem(itemNumber) : nullptr;
}

} // namespace

std::optional<std::string> statusPaneText(StatusPane pane, const PixelMatrix& matrix,
                                          const ViewMouseState& mouse, const LibScreen* screen) {
    const ScreenItem* selected = findItem(screen, matrix.selectedItem);
    switch (pane) {
    case PaneMatrixSize:
        if (!matrix.pixelsAllocated)
            return std::nullopt;
        return formatted("%3u x %u", matrix.width, matrix.height);
    case PaneZoom:
        if (!matrix.pixelsAllocated)
            return std::nullopt;
        return formatted("%dx", int(matrix.zoom));
    case PaneLocation: {
        // The gesture under way wins over the selection: first the band's size, then the place
        // where a dragged item would land. The selected item's recorded location comes last, since
        // it does not change during the drag.
        if (mouse.bandWidth != 0 || mouse.bandHeight != 0)
            return formatted("%3d x %d", mouse.bandWidth, mouse.bandHeight);
        if (mouse.dragMode == DRAG_ITEM)
            return formatted("%3d, %d", mouse.dropLocation.x, mouse.dropLocation.y);
        if (!selected)
            return std::string();
        return formatted("%3d, %d", selected->location.x, selected->location.y);
    }
    case PanePriority:
        if (!selected)
            return std::string();
        switch (selected->priority) {
        case PriorityLow:
            return std::string("LOW");
        case PriorityNormal:
            return std::string("NORM");
        case PriorityHigh:
            return std::string("HIGH");
        default:
            return std::nullopt;
        }
    case PaneSelection:
        if (!selected)
            return std::string();
        return std::string(selected->kind == KindScreen ? "S" : "O") + ":   " + selected->id;
    case PaneItemSize:
        if (!selected)
            return std::string();
        {
            const Extent extent = matrix.selectedExtent();
            // Inclusive corners again: 0 to 15 shows 16.
            return formatted("%3d x %d", extent.bottomRight.x - extent.topLeft.x + 1,
                             extent.bottomRight.y - extent.topLeft.y + 1);
        }
    case PaneScreenFlags:
        if (!screen)
            return std::string();
        // Three fixed positions: a full-screen, included, portrait screen reads "F P", and one
        // with none of these reads "PXL". Every orientation except Portrait shows L, Automatic
        // included.
        return std::string{screen->fullScreen ? 'F' : 'P', screen->includeInOutput ? ' ' : 'X',
                           screen->orientation == Portrait ? 'P' : 'L'};
    }
    return std::nullopt;
}

} // namespace vude
