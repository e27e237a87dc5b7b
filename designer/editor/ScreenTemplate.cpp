/*
 * Opens screen windows and keeps them in step with the libraries. A new window is built from the
 * inside out, view, frame, then document, and its document joins a list of guarded pointers. Each
 * library change arrives through the listener set in the constructor and either updates the listed
 * documents at once or starts a single-shot timer that tries again.
 */
#include "editor/ScreenTemplate.h"

#include "editor/CChildFrame.h"
#include "editor/CVudeDoc.h"
#include "editor/CVudeView.h"
#include "library/LibrarySet.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <memory>

namespace vude {

namespace {

// How often a waiting change looks again whether the dialog in its way has closed.
constexpr int WaitingUpdateMilliseconds = 50;

} // namespace

ScreenTemplate::ScreenTemplate(LibrarySet& libraries, QMdiArea& windows)
    : libraries(libraries), windows(windows) {
    waitingUpdate.setSingleShot(true);
    waitingUpdate.setInterval(WaitingUpdateMilliseconds);
    QObject::connect(&waitingUpdate, &QTimer::timeout, [this] { librariesChanged(); });
    libraries.installChangeListener([this](const LibraryChange&) { librariesChanged(); });
}

ScreenTemplate::~ScreenTemplate() {
    // The listener captures this, so it must go before the template does; the libraries must
    // therefore outlive the template.
    libraries.installChangeListener(nullptr);
}

CVudeDoc* ScreenTemplate::createScreenWindow() {
    auto view = std::make_unique<CVudeView>(libraries);
    // On failure the unique_ptr deletes the view, and neither a frame nor a document has been made
    // yet.
    if (!view->hasScreen())
        return nullptr;
    // Taken before the new document joins the list, so that its last entry is the window opened
    // before this one.
    const QList<CVudeDoc*> before = documents();
    auto* frame = new CChildFrame(std::move(view));
    auto* document = new CVudeDoc(*this, *frame);
    opened.append(document);
    windows.addSubWindow(frame);
    frame->fitInto(windows.viewport()->size());
    frame->show();
    frame->view().OnInitialUpdate();
    // Placed once its size is settled: the first update may fit it to the matrix.
    frame->move(cascadePosition(*frame, before.isEmpty() ? nullptr : &before.last()->frame()));
    return document;
}

QPoint ScreenTemplate::cascadePosition(const QMdiSubWindow& window,
                                       const QMdiSubWindow* previous) const {
    const QRect visible(QPoint(0, 0), windows.viewport()->size());
    if (!previous || previous->isMaximized() || previous->isMinimized())
        return visible.topLeft();
    const int step = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    // With a title bar of 30 pixels, a window at (60, 60) is followed by one at (90, 90).
    const QPoint next = previous->pos() + QPoint(step, step);
    const bool fits = visible.contains(QRect(next, window.size()));
    return fits && visible.contains(next) ? next : visible.topLeft();
}

QList<CVudeDoc*> ScreenTemplate::documents() const {
    QList<CVudeDoc*> open;
    // A guarded pointer reads as null once its document is deleted; such entries stay in the list
    // and are passed over.
    for (const QPointer<CVudeDoc>& document : opened)
        if (document && !document->isClosing())
            open.append(document.data());
    return open;
}

void ScreenTemplate::librariesChanged() {
    // The flag is set when a view's own update changes the libraries and leads back here, which
    // would otherwise recurse. Starting the timer again restarts its interval, so several changes
    // in a row end in one update, and it keeps trying for as long as a dialog is open.
    if (updating || QApplication::activeModalWidget()) {
        waitingUpdate.start();
        return;
    }
    // The update below shows any waiting change too, so a timer still running would only repeat
    // it.
    waitingUpdate.stop();
    updating = true;
    updateAllViews();
    updating = false;
}

void ScreenTemplate::updateAllViews() {
    // A view may close its own window on the way; the guarded list skips what has gone.
    const QList<QPointer<CVudeDoc>> open(opened.begin(), opened.end());
    for (const QPointer<CVudeDoc>& each : open)
        if (each && !each->isClosing())
            each->UpdateAllViews();
}

} // namespace vude
