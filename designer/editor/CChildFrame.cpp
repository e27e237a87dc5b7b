#include "editor/CChildFrame.h"

#include "editor/CVudeView.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

namespace vude {

CChildFrame::CChildFrame(std::unique_ptr<CVudeView> view) : editorView(view.release()) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The screen's own icon, which the application's build supplies with its resources.
    setWindowIcon(QIcon(QStringLiteral(":/window-icons/vude-document.ico")));
    setWidget(editorView);
    setFocusProxy(editorView);
    // The window menu's Close takes the platform's close keys, Ctrl+W among them on this
    // desktop, which the designer gives to Write Source; the window closes with Ctrl+F4.
    const QKeySequence writeSourceKey(Qt::CTRL | Qt::Key_W);
    for (QAction* action : systemMenu()->actions())
        if (action->shortcuts().contains(writeSourceKey))
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
}

void CChildFrame::fitInto(const QSize& area) {
    resize(area.width() * 3 / 4, area.height() * 3 / 4);
}

bool CChildFrame::isNormal() const {
    return !isMaximized() && !isMinimized();
}

void CChildFrame::resizeToFit(bool growToo) {
    // The frame's title bar and borders, and the view's own frame, stay as they are; the
    // part that shows the matrix gets its whole size, with no room left for scroll bars.
    const int viewFrame = 2 * editorView->frameWidth();
    const QSize decoration = size() - editorView->size() + QSize(viewFrame, viewFrame);
    QSize fitted = editorView->matrixViewSize() + decoration;
    if (!growToo)
        fitted = fitted.boundedTo(size());
    resize(fitted);
}

} // namespace vude
