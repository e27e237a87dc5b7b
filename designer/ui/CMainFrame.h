#pragma once

#include <QMainWindow>

class QAction;

namespace vude {

class LibrarySet;

// The designer's main window, which holds the screen windows and the commands that act
// on all libraries.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(LibrarySet& libraries, QWidget* parent = nullptr);

    QAction* writeSourceAction() const { return writeSource; }

public slots:
    // File > Write Source: saves changed libraries and the settings, then writes the six
    // generated headers and says how it went.
    void OnWriteSource();

private:
    LibrarySet& libraries;
    QAction* writeSource = nullptr;
};

} // namespace vude
