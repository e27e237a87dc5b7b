#pragma once

#include "library/LibraryDialogs.h"

#include <QDialog>
#include <string>

class QLineEdit;
class QSlider;

namespace vude {

class LibrarySet;
struct ScreenItem;

// "Screen Properties": the display priority of a screen placed inside another screen, with
// "&Open" to show the placed screen in a window of its own while the dialog stays.
//
// The dialog holds the item by its screen's identifier and item number and finds it again
// whenever it needs it, since a window opened from here may change the libraries. OK writes
// the item's priority and closes with Accepted; when the item has gone by then, it writes
// nothing and closes as Cancel does. The opener redraws and marks the libraries modified.
class CScreenPropertiesDlg : public QDialog {
    Q_OBJECT

public:
    CScreenPropertiesDlg(LibrarySet& libraries, PlacedItem item, QWidget* parent = nullptr);

    // What the dialog shows, taken from the item each time the dialog opens: the placed
    // screen's identifier, its location as "x, y", and its priority (0 low to 2 high),
    // which after OK is what was written.
    std::string idText;
    std::string locationText;
    int priority = 1;

    void setVisible(bool visible) override;

public slots:
    void accept() override;

private:
    // The placed screen as the libraries hold it now, or none when it or its screen has gone.
    const ScreenItem* findItem() const;
    void openPlacedScreen();

    LibrarySet& libraries;
    const PlacedItem item;
    QLineEdit* idEdit = nullptr;
    QLineEdit* locationEdit = nullptr;
    QSlider* prioritySlider = nullptr;
};

} // namespace vude
