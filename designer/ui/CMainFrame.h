#pragma once

#include <QMainWindow>

namespace vude {

// The designer's main window, which holds the screen windows.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);
};

} // namespace vude
