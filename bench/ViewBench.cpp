// How long a screen window takes to show its screen: a full repaint of a large view, and
// the redraw that follows when an item has been dropped somewhere else. A window that
// stays under 16 ms for each keeps up with a 60 Hz display.

#include "OpenScreenWindow.h"
#include "editor/CVudeDoc.h"
#include "editor/CVudeView.h"
#include "editor/ScreenTemplate.h"
#include "library/LibraryEdit.h"
#include "library/LibrarySet.h"
#include "matrix/ViewMouseState.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <vector>

namespace vude::bench {

namespace {

constexpr int Objects = 200;

// Counts the paint events a widget receives and keeps the rectangle of the last, so that
// a benchmark can tell that every repaint painted the whole widget and none was skipped.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& watched) : watched(watched) { watched.installEventFilter(this); }
    ~PaintCounter() override { watched.removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    std::int64_t paints = 0;
    QRect lastPainted;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == &watched && event->type() == QEvent::Paint) {
            ++paints;
            lastPainted = static_cast<QPaintEvent*>(event)->rect();
        }
        return false;
    }

private:
    QWidget& watched;
};

// Whether the view shows the matrix as it should: every sampled device pixel has the
// colour of the matrix pixel under it, and the samples are not all one colour (a view
// that painted nothing, or one colour, would pass otherwise).
bool showsTheMatrix(CVudeView& view) {
    const QImage shown = view.viewport()->grab().toImage();
    const QImage& matrix = view.pixelMatrix().matrixBitmap.image();
    const int zoom = view.pixelMatrix().zoom;
    const QPoint scroll(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
    std::vector<QRgb> colours;
    for (int y = 3; y < shown.height(); y += 7) {
        for (int x = 5; x < shown.width(); x += 11) {
            const QRgb expected = matrix.pixel((x + scroll.x()) / zoom, (y + scroll.y()) / zoom);
            if ((shown.pixel(x, y) & RGB_MASK) != (expected & RGB_MASK))
                return false;
            if (colours.empty() || colours.back() != expected)
                colours.push_back(expected);
        }
    }
    return colours.size() > 1;
}

// One full repaint of a 1280 x 800 view, at zoom 16, of an 800 x 480 screen holding 200
// objects: what the window does when it is uncovered or scrolled a whole page.
void fullRepaint(benchmark::State& state) {
    OpenScreenWindow window(Objects);
    if (!window.failure().empty()) {
        state.SkipWithError(window.failure().c_str());
        return;
    }
    QWidget& viewport = *window.view().viewport();
    viewport.repaint();
    if (!showsTheMatrix(window.view())) {
        state.SkipWithError("the view does not show the matrix");
        return;
    }
    const PaintCounter counter(viewport);
    for (auto _ : state)
        viewport.repaint();
    if (counter.paints != state.iterations() || counter.lastPainted != viewport.rect())
        state.SkipWithError("a repaint did not paint the whole view");
    state.counters["device_pixels"] = double(viewport.width()) * viewport.height();
}

// A 200-object screen in the same window; each iteration drops one object half an icon
// away from where it was (and back on the next round) and does what the window does then:
// the move is committed as an edit, every screen window is updated from the libraries,
// which draws the matrix again, and the view repaints in full with the dropped item selected.
void redrawAfterMove(benchmark::State& state) {
    OpenScreenWindow window(Objects);
    if (!window.failure().empty()) {
        state.SkipWithError(window.failure().c_str());
        return;
    }
    CVudeView& view = window.view();
    QWidget& viewport = *view.viewport();
    std::vector<std::int16_t> itemNumbers;
    for (const ScreenItem& item : window.screen().items)
        itemNumbers.push_back(item.itemNumber);

    const PaintCounter counter(viewport);
    std::int64_t moves = 0;
    for (auto _ : state) {
        const int placed = int(moves % Objects);
        MatrixPoint to = OpenScreenWindow::home(placed);
        if (moves / Objects % 2 == 0)
            to += MatrixPoint{OpenScreenWindow::IconSide / 2, OpenScreenWindow::IconSide / 2};
        const std::int16_t itemNumber = itemNumbers[std::size_t(placed)];
        LibraryEdit edit(window.libraries(), "Move");
        edit.change(window.screen()).findItem(itemNumber)->location.set(to.x, to.y);
        view.selectItem(itemNumber);
        edit.commit();
        viewport.repaint();
        ++moves;
    }
    if (window.messages() != 0 || window.document().isClosing())
        state.SkipWithError("the redraw brought a message or closed the window");
    else if (counter.paints < state.iterations() || counter.lastPainted != viewport.rect())
        state.SkipWithError("a repaint did not paint the whole view");
    state.counters["device_pixels"] = double(viewport.width()) * viewport.height();
}

void sendMouse(QWidget& viewport, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QMouseEvent event(type, QPointF(at), viewport.mapToGlobal(QPointF(at)), button, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&viewport, &event);
}

// One step of an item drag at zoom 4: the mouse moves with the button held, the item's
// location follows, and the view repaints where the drag rectangle was and now is.
void dragStep(benchmark::State& state) {
    OpenScreenWindow window(Objects);
    if (!window.failure().empty()) {
        state.SkipWithError(window.failure().c_str());
        return;
    }
    CVudeView& view = window.view();
    while (view.pixelMatrix().zoom > 4)
        view.OnDecreaseZoom();
    QWidget& viewport = *view.viewport();
    const int zoom = view.pixelMatrix().zoom;
    const MatrixPoint home = OpenScreenWindow::home(0);
    const QPoint grab(home.x * zoom + 1, home.y * zoom + 1);
    sendMouse(viewport, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, grab, Qt::NoButton);
    if (view.mouseState().dragMode != DRAG_ITEM) {
        state.SkipWithError("the press did not take the item");
        return;
    }
    const PaintCounter counter(viewport);
    std::int64_t steps = 0;
    for (auto _ : state) {
        const int offset = steps % 2 == 0 ? zoom * 4 : 0;
        sendMouse(viewport, QEvent::MouseMove, grab + QPoint(offset, offset), Qt::NoButton);
        QApplication::processEvents(); // the repaint of the drag rectangle
        ++steps;
    }
    sendMouse(viewport, QEvent::MouseButtonRelease, grab, Qt::LeftButton);
    if (counter.paints < state.iterations())
        state.SkipWithError("a step did not repaint");
}

// Qt spreads the painting of a large view over worker threads, so the time that counts is
// the time on the clock, not the benchmark thread's CPU time.
BENCHMARK(fullRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(redrawAfterMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(dragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace vude::bench
