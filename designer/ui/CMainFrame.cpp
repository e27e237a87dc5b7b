#include "ui/CMainFrame.h"

#include <QMdiArea>

namespace vude {

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Vude"));
    setCentralWidget(new QMdiArea(this));
    resize(800, 600);
}

} // namespace vude
