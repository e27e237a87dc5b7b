#include "ui/CMainFrame.h"

#include "codegen/WriteSource.h"
#include "common/MessageBox.h"

#include <QAction>
#include <QMdiArea>
#include <QMenuBar>

namespace vude {

CMainFrame::CMainFrame(LibrarySet& libraries, QWidget* parent)
    : QMainWindow(parent), libraries(libraries) {
    setWindowTitle(QStringLiteral("Vude"));
    setCentralWidget(new QMdiArea(this));
    resize(800, 600);

    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    writeSource = fileMenu->addAction(tr("&Write Source"), this, &CMainFrame::OnWriteSource);
    writeSource->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    writeSource->setStatusTip(tr("Write header files for the current libraries"));
}

void CMainFrame::OnWriteSource() {
    if (const std::optional<std::string> completion = vude::writeSource(libraries, true))
        messageBox(*completion, MessageInformation);
}

} // namespace vude
