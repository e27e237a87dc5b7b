// The screen window's mouse: events go to the mouse tools of the matrix, and the window
// repaints, or has every window updated, as their outcome says.

#include "editor/CVudeDoc.h"
#include "editor/CVudeView.h"
#include "editor/PlacementPicture.h"
#include "editor/ScreenTemplate.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace vude {

namespace {

MatrixPoint clientPoint(const QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    return MatrixPoint{at.x(), at.y()};
}

QRect rectOf(const DragRect& drag) {
    return QRect(QPoint(drag.left, drag.top), QPoint(drag.right, drag.bottom));
}

} // namespace

MatrixPoint CVudeView::scrollPosition() const {
    return MatrixPoint{horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CVudeView::mousePressEvent(QMouseEvent* event) {
    if (!shownScreen() || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton))
        return;
    tools.buttonDown(clientPoint(event), scrollPosition());
}

void CVudeView::mouseMoveEvent(QMouseEvent* event) {
    if (!shownScreen())
        return;
    apply(tools.mouseMove(clientPoint(event), scrollPosition(),
                          event->buttons().testFlag(Qt::LeftButton),
                          event->buttons().testFlag(Qt::RightButton)));
}

void CVudeView::mouseReleaseEvent(QMouseEvent* event) {
    if (!shownScreen())
        return;
    if (event->button() == Qt::LeftButton)
        apply(tools.leftButtonUp(clientPoint(event), scrollPosition()));
    else if (event->button() == Qt::RightButton)
        apply(tools.rightButtonUp(clientPoint(event), scrollPosition()));
}

void CVudeView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!shownScreen() || event->button() != Qt::LeftButton)
        return;
    const MouseOutcome outcome = tools.doubleClick(clientPoint(event), scrollPosition());
    apply(outcome);
    if (outcome.showProperties)
        runTool(&MouseTools::properties);
}

void CVudeView::runTool(MouseOutcome (MouseTools::*step)()) {
    if (shownScreen())
        apply((tools.*step)());
}

void CVudeView::runTool(MouseOutcome (ObjectCommands::*step)()) {
    if (shownScreen())
        apply((objects.*step)());
}

void CVudeView::apply(const MouseOutcome& outcome) {
    // A new object or screen shows its picture while it follows the mouse.
    const bool placing = mouse.dragMode == DRAG_ITEM && mouse.movingItem == NoItem;
    const std::string placed =
        placing ? std::to_string(matrix.pendingKind) + ":" + matrix.pendingId : std::string();
    if (placed != placedPictureOf) {
        placedPictureOf = placed;
        placedPicture = placing ? placementPicture(libraries, matrix.customName, matrix.pendingKind,
                                                   matrix.pendingId)
                                : QImage();
    }
    // The cross-hair shows where Define New Object will put the object.
    if (matrix.tool == TOOL_NEW_OBJECT)
        viewport()->setCursor(Qt::CrossCursor);
    else
        viewport()->unsetCursor();
    if (outcome.matrixResized) {
        setScrollSizes();
        fitFrameWhenAsked();
    }
    if (outcome.repaint || outcome.eraseBackground) {
        viewport()->update();
        return;
    }
    if (outcome.dragRectMoved) {
        // Only the rectangle moves: repaint where it was and where it is.
        viewport()->update(rectOf(mouse.lastDragRect).adjusted(-1, -1, 1, 1) |
                           rectOf(mouse.dragRect).adjusted(-1, -1, 1, 1));
    }
}

// The drag rectangle: a dotted outline that inverts what is under it, drawn over the
// matrix while a band or an item is being dragged; under it, the picture of a new object or
// screen being placed.
void CVudeView::paintDragRect(QPainter& painter) const {
    if (mouse.dragMode == DRAG_NONE || mouse.firstDrag)
        return;
    painter.resetTransform();
    if (!placedPicture.isNull()) {
        const PixelMatrix::ViewRect at = matrix.viewRectOf(
            Extent{{0, 0}, {placedPicture.width() - 1, placedPicture.height() - 1}},
            mouse.dropLocation);
        const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        painter.drawImage(
            QRect(QPoint(int(at.left), int(at.top)) - scroll, placedPicture.size() * matrix.zoom),
            placedPicture);
    }
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    const QRect drag = rectOf(mouse.dragRect);
    painter.drawRect(drag.adjusted(0, 0, -1, -1));
}

} // namespace vude
