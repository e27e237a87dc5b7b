#include "ui/ProgressWindow.h"

#include "core/FrameImage.h"
#include "core/MovieSettings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace reelmake {

namespace {

// The preview is drawn inside a sunken frame of this width on every side.
constexpr int PreviewBorder = 2;

} // namespace

// The controls sit where a fixed dialog layout puts them, so that the window can grow
// around a frame as large as the frames of the run: the bar and Abort along the top, the
// preview area at the bottom left.
ProgressWindow::ProgressWindow(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("progressWindow"));
    setWindowTitle(tr("Avi Creation Progress"));
    const QFontMetrics metrics(font());
    const int unit = metrics.height(); // one line of text
    margin = unit / 2;

    abortButton = new QPushButton(tr("Abort"), this);
    abortButton->setObjectName(QStringLiteral("abortButton"));
    abortButton->setDefault(true);
    abortButton->adjustSize();
    const QSize buttonSize = abortButton->size();
    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("progressBar"));
    bar->setTextVisible(false);
    const int width = 24 * metrics.averageCharWidth() + buttonSize.width() + 3 * margin;

    preview = new QLabel(this);
    preview->setObjectName(QStringLiteral("previewArea"));
    preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    preview->setLineWidth(PreviewBorder);
    preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int top = margin * 2 + buttonSize.height();
    preview->setGeometry(margin, top, 12 * metrics.averageCharWidth(), unit * 7 / 4);
    setFixedSize(width, top + preview->height() + margin);
    placeTopRow();

    connect(abortButton, &QPushButton::clicked, this, &ProgressWindow::reject);
}

void ProgressWindow::placeTopRow() {
    const QSize button = abortButton->size();
    bar->setGeometry(margin, margin, width() - 3 * margin - button.width(), button.height());
    abortButton->move(width() - margin - button.width(), margin);
}

QRect ProgressWindow::previewArea() const {
    return preview->geometry();
}

void ProgressWindow::resizePreview(int width, int height) {
    const QRect area = preview->geometry();
    const int left = area.left();
    const int top = area.top();
    const int frameWidth = width + 2 * PreviewBorder;
    const int frameHeight = height + 2 * PreviewBorder;
    const QSize client(std::max(this->width(), frameWidth + 2 * left),
                       std::max(this->height(), frameHeight + top + left));
    setFixedSize(client);
    preview->setGeometry(left, top, frameWidth, frameHeight);
    placeTopRow();
}

void ProgressWindow::progress(int index, int lastIndex) {
    bar->setRange(0, lastIndex);
    bar->setValue(index);
}

void ProgressWindow::showFrame(const FrameHeader& header, const FrameBits& bits) {
    preview->setPixmap(QPixmap::fromImage(frameImage(header, bits)));
}

void ProgressWindow::reject() {
    movieSettings().abortRequested = true;
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    movieSettings().abortRequested = true;
    event->ignore();
}

} // namespace reelmake
