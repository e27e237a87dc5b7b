#include "editor/CVudeView.h"

#include "common/Latin1.h"
#include "common/WaitCursor.h"
#include "editor/CChildFrame.h"
#include "editor/CVudeDoc.h"
#include "editor/ScreenTemplate.h"
#include "library/LibraryDialogs.h"
#include "library/LibrarySet.h"
#include "matrix/ScreenCommands.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace vude {

CVudeView::CVudeView(LibrarySet& libraries) : libraries(libraries), matrix(libraries) {
    setFocusPolicy(Qt::StrongFocus);
    // An item being placed follows the mouse with no button held.
    viewport()->setMouseTracking(true);
    const WaitCursor busy;
    if (libraries.pendingNew)
        matrix.createScreen(libraries.pendingWidth, libraries.pendingHeight,
                            libraries.pendingScreenId, libraries.pendingFullScreen,
                            libraries.pendingIncludeInOutput);
    else
        matrix.openScreen(libraries.pendingScreenId);
}

void CVudeView::OnInitialUpdate() {
    OnUpdate();
    if (!doc || doc->isClosing())
        return;
    setScrollSizes();
    if (CChildFrame* frame = childFrame())
        frame->resizeToFit(false);
    doc->setTitle(toQString(matrix.screenId));
    mouse.bandWidth = 0;
    mouse.bandHeight = 0;
}

void CVudeView::OnUpdate() {
    if (!shownScreen()) {
        if (doc)
            doc->OnCloseDocument();
        return;
    }
    const std::int16_t selected = matrix.selectedItem;
    if (!matrix.openScreen(matrix.screenId)) {
        if (doc)
            doc->OnCloseDocument();
        return;
    }
    setScrollSizes();
    fitFrameWhenAsked();
    matrix.redraw();
    viewport()->update();
    if (doc)
        doc->setTitle(toQString(matrix.screenId));
    matrix.select(selected);
}

void CVudeView::selectItem(std::int16_t itemNumber) {
    if (shownScreen())
        matrix.select(itemNumber);
    viewport()->update();
}

void CVudeView::OnFileClose() {
    if (doc)
        doc->OnCloseDocument();
}

const LibScreen* CVudeView::shownScreen() {
    return matrix.shownScreen();
}

QSize CVudeView::matrixViewSize() const {
    if (!matrix.matrixBitmap.IsInitialised())
        return {0, 0};
    return {matrix.matrixBitmap.GetBMPWidth() * matrix.zoom,
            matrix.matrixBitmap.GetBMPHeight() * matrix.zoom};
}

// The page is what the view shows of the matrix once the scroll bars it needs are in place,
// worked out from the room without any, so the result does not depend on which scroll bars
// happen to show now.
void CVudeView::setScrollSizes() {
    const QSize total = matrixViewSize();
    const QSize room = maximumViewportSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    bool needsHorizontal = total.width() > room.width();
    bool needsVertical = total.height() > room.height();
    if (needsHorizontal && !needsVertical)
        needsVertical = total.height() > room.height() - barHeight;
    if (needsVertical && !needsHorizontal)
        needsHorizontal = total.width() > room.width() - barWidth;
    const QSize page(room.width() - (needsVertical ? barWidth : 0),
                     room.height() - (needsHorizontal ? barHeight : 0));
    // As a scrolling view does by default: a line is a tenth of a page.
    horizontalScrollBar()->setRange(0, std::max(0, total.width() - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setSingleStep(std::max(1, page.width() / 10));
    verticalScrollBar()->setRange(0, std::max(0, total.height() - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(std::max(1, page.height() / 10));
}

void CVudeView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    setScrollSizes();
}

// With ResizeOnZoom set, a window in its normal state grows or shrinks to its matrix.
void CVudeView::fitFrameWhenAsked() {
    CChildFrame* frame = childFrame();
    if (frame && libraries.settings.getInt(Setting::ResizeOnZoom) != 0 && frame->isNormal())
        frame->resizeToFit(true);
}

CChildFrame* CVudeView::childFrame() const {
    return doc ? &doc->frame() : nullptr;
}

bool CVudeView::canIncreaseZoom() const {
    return matrix.zoom < PixelMatrix::MaxZoom;
}

bool CVudeView::canDecreaseZoom() const {
    return matrix.zoom > PixelMatrix::MinZoom;
}

void CVudeView::OnIncreaseZoom() {
    setZoom(matrix.zoom + 1);
}

void CVudeView::OnDecreaseZoom() {
    setZoom(matrix.zoom - 1);
}

void CVudeView::setZoom(int zoom) {
    matrix.zoom =
        static_cast<std::uint8_t>(std::clamp(zoom, PixelMatrix::MinZoom, PixelMatrix::MaxZoom));
    setScrollSizes();
    fitFrameWhenAsked();
    viewport()->update();
}

void CVudeView::OnLayer(std::uint8_t bit) {
    const WaitCursor busy;
    matrix.toggleLayer(bit);
    viewport()->update();
}

void CVudeView::OnPriorityFilter(std::int32_t filter) {
    const WaitCursor busy;
    matrix.priorityFilter = filter;
    if (shownScreen())
        matrix.drawScreen();
    matrix.refresh();
    viewport()->update();
}

const LibScreen* CVudeView::findShownScreen() const {
    return libraries.screens().find(matrix.screenId);
}

// The commands change the libraries through edits, which redraw every window.
void CVudeView::OnResizeMatrix() {
    resizeScreen(libraries, matrix.screenId);
}

void CVudeView::OnClearMatrix() {
    clearScreen(libraries, matrix.screenId);
}

void CVudeView::OnRefreshMatrix() {
    matrix.deselect();
    libraries.loadIcons();
    libraries.notifyChanged(LibraryChange::allRecords("Refresh"));
}

void CVudeView::OnCustomisations() {
    editCustomisations(libraries, matrix.screenId);
}

// The flags and the orientation change no pixel: the status pane shows them at the next
// command update.
void CVudeView::OnFullScreen() {
    toggleFullScreen(libraries, matrix.screenId);
}

void CVudeView::OnIncludeInOutput() {
    toggleIncludeInOutput(libraries, matrix.screenId);
}

void CVudeView::OnOrientation(std::int32_t orientation) {
    setOrientation(libraries, matrix.screenId, orientation);
}

void CVudeView::OnSaveBitmap() {
    if (matrix.matrixBitmap.IsInitialised())
        saveMatrixBitmap(matrix.matrixBitmap);
}

bool CVudeView::isFullScreen() const {
    const LibScreen* screen = findShownScreen();
    return screen && screen->fullScreen != 0;
}

bool CVudeView::isIncludedInOutput() const {
    const LibScreen* screen = findShownScreen();
    return screen && screen->includeInOutput != 0;
}

bool CVudeView::hasOrientation(std::int32_t orientation) const {
    const LibScreen* screen = findShownScreen();
    return screen && screen->orientation == orientation;
}

bool CVudeView::canIncludeInOutput() const {
    return vude::canIncludeInOutput(matrix.screenId);
}

// Paints only: each matrix pixel of the exposed part becomes a zoom x zoom square, and the
// selected item gets its focus rectangle. Drawing into the matrix, which may ask the user
// questions, happens in the commands and updates, never here.
void CVudeView::paintEvent(QPaintEvent* event) {
    if (!matrix.matrixBitmap.IsInitialised())
        return;
    QPainter painter(viewport());
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scroll);
    const int zoom = matrix.zoom;
    const QImage& image = matrix.matrixBitmap.image();
    const QRect exposed = event->rect().translated(scroll);
    const QRect source = QRect(QPoint(exposed.left() / zoom, exposed.top() / zoom),
                               QPoint(exposed.right() / zoom, exposed.bottom() / zoom))
                             .intersected(image.rect());
    if (!source.isEmpty())
        painter.drawImage(QRect(source.topLeft() * zoom, source.size() * zoom), image, source);
    paintFocusRect(painter);
    paintDragRect(painter);
}

void CVudeView::paintFocusRect(QPainter& painter) {
    const LibScreen* screen = shownScreen();
    if (matrix.selectedItem == NoItem || !screen)
        return;
    const ScreenItem* selected = screen->findItem(matrix.selectedItem);
    if (!selected)
        return;
    const PixelMatrix::ViewRect outline =
        matrix.viewRectOf(matrix.selectedExtent(), selected->location);
    // The outline's right and bottom sides lie one device pixel inside the item's last
    // device pixel column and row, as an exclusive right and bottom give them.
    const QRect focus(QPoint(int(outline.left), int(outline.top)),
                      QPoint(int(outline.right) - 1, int(outline.bottom) - 1));
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(focus.adjusted(0, 0, -1, -1));
}

} // namespace vude
