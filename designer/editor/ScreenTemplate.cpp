#include "editor/ScreenTemplate.h"

#include "editor/CChildFrame.h"
#include "editor/CVudeDoc.h"
#include "editor/CVudeView.h"
#include "library/LibrarySet.h"

#include <QApplication>
#include <QMdiArea>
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
    libraries.installChangeListener(nullptr);
}

CVudeDoc* ScreenTemplate::createScreenWindow() {
    auto view = std::make_unique<CVudeView>(libraries);
    if (!view->hasScreen())
        return nullptr;
    auto* frame = new CChildFrame(std::move(view));
    auto* document = new CVudeDoc(*this, *frame);
    opened.append(document);
    windows.addSubWindow(frame);
    frame->fitInto(windows.viewport()->size());
    frame->show();
    frame->view().OnInitialUpdate();
    return document;
}

QList<CVudeDoc*> ScreenTemplate::documents() const {
    QList<CVudeDoc*> open;
    for (const QPointer<CVudeDoc>& document : opened)
        if (document && !document->isClosing())
            open.append(document.data());
    return open;
}

void ScreenTemplate::librariesChanged() {
    if (updating || QApplication::activeModalWidget()) {
        waitingUpdate.start();
        return;
    }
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
