#pragma once

#include <QDialog>

class QTextBrowser;

namespace vude {

// "Vude Help": the user guide of docs/guide, built into the program with its pictures, in a
// window that stays open beside the main window while the user works. Links within the
// guide move inside it, and Back and Forward retrace them; links to the web open in the
// desktop's browser.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    // Shows the help window of `mainWindow` in front, made the first time it is asked for
    // and owned by the main window; later requests find the guide where the user left it.
    static void showFor(QWidget& mainWindow);

private:
    explicit HelpWindow(QWidget* mainWindow);

    QTextBrowser* browser;
};

} // namespace vude
