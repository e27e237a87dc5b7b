#pragma once

#include <QMdiSubWindow>
#include <memory>

namespace vude {

class CVudeView;

// The frame of a screen window inside the main window: holds the view and, through its
// children, the document. It is deleted when it closes.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit CChildFrame(std::unique_ptr<CVudeView> view);

    CVudeView& view() const { return *editorView; }

    // Sizes the frame so that the view shows the whole matrix: only smaller than it is now
    // when `growToo` is false, larger or smaller when it is true.
    void resizeToFit(bool growToo);
    // The size a new screen window starts from, before it shrinks to its matrix: most of
    // the main window's area.
    void fitInto(const QSize& area);
    // Neither maximised nor minimised.
    bool isNormal() const;

private:
    CVudeView* editorView;
};

} // namespace vude
