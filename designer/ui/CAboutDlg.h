#pragma once

#include <QDialog>

namespace vude {

// The sizes of the libraries that "About VUDE" shows; customisations count as objects and
// screens of their own.
struct AboutCounts {
    int objects = 0;
    int events = 0;
    int screens = 0;
    int icons = 0;
};

// "About VUDE": the product, the versions of the program and of the bitmap component, and
// how many entries each library holds. The opener counts; the dialog only shows.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(const AboutCounts& counts, QWidget* parent = nullptr);
};

} // namespace vude
