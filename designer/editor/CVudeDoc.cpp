/*
 * Ties a screen's title, redrawing and closing to the frame that owns the document as its QObject
 * parent.
 */
#include "editor/CVudeDoc.h"

#include "editor/CChildFrame.h"
#include "editor/CVudeView.h"

namespace vude {

CVudeDoc::CVudeDoc(ScreenTemplate& docTemplate, CChildFrame& frame)
    : QObject(&frame), owner(docTemplate), childFrame(frame) {
    frame.view().setDocument(this);
}

void CVudeDoc::setTitle(const QString& title) {
    // An unchanged title ends here, so titleChanged is not emitted for it.
    if (title == documentTitle)
        return;
    documentTitle = title;
    childFrame.setWindowTitle(title);
    emit titleChanged(title);
}

void CVudeDoc::UpdateAllViews() {
    childFrame.view().OnUpdate();
}

void CVudeDoc::OnCloseDocument() {
    // Set before the close, so that code running during it already finds isClosing() true.
    closing = true;
    childFrame.close();
}

} // namespace vude
