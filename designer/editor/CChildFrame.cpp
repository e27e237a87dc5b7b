#include "editor/CChildFrame.h"

#include "editor/CVudeView.h"

#include <QScrollBar>

namespace vude {

CChildFrame::CChildFrame(std::unique_ptr<CVudeView> view) : editorView(view.release()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(editorView);
    setFocusProxy(editorView);
}

void CChildFrame::fitInto(const QSize& area) {
    resize(area.width() * 3 / 4, area.height() * 3 / 4);
}

bool CChildFrame::isNormal() const {
    return !isMaximized() && !isMinimized();
}

void CChildFrame::resizeToFit(bool growToo) {
    // The frame's decoration (title bar, borders, and the view's own frame) stays as it
    // is; only the part that shows the matrix changes.
    // Scroll bars that show now go when the whole matrix fits.
    QSize shown = editorView->viewport()->size();
    if (editorView->verticalScrollBar()->isVisible())
        shown.rwidth() += editorView->verticalScrollBar()->width();
    if (editorView->horizontalScrollBar()->isVisible())
        shown.rheight() += editorView->horizontalScrollBar()->height();
    const QSize decoration = size() - shown;
    QSize fitted = editorView->matrixViewSize() + decoration;
    if (!growToo)
        fitted = fitted.boundedTo(size());
    resize(fitted);
}

} // namespace vude
