#pragma once

#include "matrix/MouseTools.h"
#include "matrix/ObjectCommands.h"
#include "matrix/PixelMatrix.h"
#include "matrix/ViewMouseState.h"

#include <QAbstractScrollArea>
#include <QImage>

class QPainter;

namespace vude {

class CVudeDoc;
class CChildFrame;
class LibrarySet;
struct LibScreen;

// The editor view of a screen window: the screen's pixel matrix, magnified by the zoom,
// with the selected item outlined. It keeps only the identifier of its screen and finds the
// record again whenever it needs it, so a screen renamed or deleted elsewhere never leaves
// it holding a record that has gone.
class CVudeView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Makes the pending new screen, or opens the pending library screen, as the libraries'
    // pending values say. hasScreen() is false afterwards when that failed (the user has
    // been told), and the window is not shown.
    explicit CVudeView(LibrarySet& libraries);

    bool hasScreen() const { return matrix.pixelsAllocated; }
    void setDocument(CVudeDoc* document) { doc = document; }
    CVudeDoc* GetDocument() const { return doc; }

    // The first update of a new window: draws, sets the scroll sizes, shrinks the frame to
    // the matrix and titles the document.
    void OnInitialUpdate();
    // Reloads the screen from the libraries and redraws, keeping the selection; closes the
    // document when its screen has gone from the library.
    void OnUpdate();

    // Selects the item (none with NoItem) and outlines it.
    void selectItem(std::int16_t itemNumber);
    // Closes the window; the screen stays in the library with every change made in it.
    void OnFileClose();

    // The library record of the screen shown, found again by its identifier; none when it
    // has gone. The matrix works on this record from now on.
    const LibScreen* shownScreen();

    const PixelMatrix& pixelMatrix() const { return matrix; }
    const ViewMouseState& mouseState() const { return mouse; }
    // The matrix at the current zoom, in device pixels.
    QSize matrixViewSize() const;

    bool canIncreaseZoom() const;
    bool canDecreaseZoom() const;
    void OnIncreaseZoom();
    void OnDecreaseZoom();
    bool isLayerShown(std::uint8_t bit) const { return (matrix.layers & bit) != 0; }
    void OnLayer(std::uint8_t bit);
    bool isFilter(std::int32_t filter) const { return matrix.priorityFilter == filter; }
    void OnPriorityFilter(std::int32_t filter);

    // The mouse tools and the commands that go with them (Esc, the tools, Next and Previous
    // Object, Define New Object, Properties): `step` runs on the tools, and the window then
    // does what the outcome asks.
    const MouseTools& mouseTools() const { return tools; }
    void runTool(MouseOutcome (MouseTools::*step)());
    // The object commands, likewise.
    const ObjectCommands& objectCommands() const { return objects; }
    void runTool(MouseOutcome (ObjectCommands::*step)());

    // The screen commands: each changes the shown screen through the core and redraws the
    // windows whose picture it changes.
    void OnResizeMatrix();
    void OnClearMatrix();
    // Reloads the icon library as at start-up, so icon files changed on disk show.
    void OnRefreshMatrix();
    // The screen's customisations dialog; every window updates when one was removed.
    void OnCustomisations();
    void OnFullScreen();
    void OnIncludeInOutput();
    void OnOrientation(std::int32_t orientation);
    // Writes the matrix as the window shows it, without magnification or focus rectangle.
    void OnSaveBitmap();
    // The shown screen's flags for the commands' check marks; false when it has gone.
    bool isFullScreen() const;
    bool isIncludedInOutput() const;
    bool hasOrientation(std::int32_t orientation) const;
    bool canIncludeInOutput() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setZoom(int zoom);
    MatrixPoint scrollPosition() const;
    void apply(const MouseOutcome& outcome);
    void paintFocusRect(QPainter& painter);
    void paintDragRect(QPainter& painter) const;
    void setScrollSizes();
    void fitFrameWhenAsked();
    CChildFrame* childFrame() const;
    const LibScreen* findShownScreen() const;

    LibrarySet& libraries;
    PixelMatrix matrix;
    ViewMouseState mouse;
    MouseTools tools{libraries, matrix, mouse};
    ObjectCommands objects{libraries, matrix, mouse};
    CVudeDoc* doc = nullptr;
    // The picture of the object or screen being placed, drawn under the drag rectangle,
    // and what it shows ("kind:id"), so that it is made once for each placement.
    QImage placedPicture;
    std::string placedPictureOf;
};

} // namespace vude
