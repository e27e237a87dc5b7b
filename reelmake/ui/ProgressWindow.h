#pragma once

#include "core/CreateMovie.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace reelmake {

// "Avi Creation Progress": the progress bar, the frame being written and Abort, shown
// beside the main dialog for one run. Abort, Escape or closing the window asks the run to
// stop before its next frame; the run closes the window when it ends.
class ProgressWindow : public QDialog, public MovieProgress {
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget* owner);

    // Grows the window to hold a frame of this size, never shrinking it, and gives the
    // preview area the frame's size and a margin.
    void resizePreview(int width, int height) override;
    void progress(int index, int lastIndex) override;
    void showFrame(const FrameHeader& header, const FrameBits& bits) override;

    QRect previewArea() const;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The bar and Abort along the top of the window, as wide as the window is.
    void placeTopRow();

    int margin;
    QProgressBar* bar;
    QLabel* preview;
    QPushButton* abortButton;
};

} // namespace reelmake
