#pragma once

#include "library/LibraryDialogs.h"

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace vude {

class LibrarySet;

// "Object Properties": the library definition of a placed object (identifier, dynamic area
// type, event, default prompt, icon) and the display priority of the one placement. The
// opener sets `properties` (the item and its location), runs the dialog and, after OK,
// applies the texts it reads back; it may run the same dialog again when it refuses them.
// The dialog writes only the priority, on OK and on Apply, and finds the item and its
// object again by identifier whenever it needs them.
class CObjectPropertiesDlg : public QDialog {
    Q_OBJECT

public:
    explicit CObjectPropertiesDlg(LibrarySet& libraries, QWidget* parent = nullptr);

    ObjectProperties properties;

    void setVisible(bool visible) override;

public slots:
    void accept() override;

private:
    // Each showing starts from the object as it stands in the library.
    void initialise();
    void showActiveArea();
    void showPromptText();
    void chooseEvent();
    void chooseIcon();
    void applyPriority();
    // Takes the texts, the area type and the priority from the controls.
    void takeValues();

    LibrarySet& libraries;
    QLineEdit* idEdit = nullptr;
    QLineEdit* locationEdit = nullptr;
    QRadioButton* activeAreaRadio = nullptr;
    QRadioButton* promptTextRadio = nullptr;
    QGroupBox* eventGroup = nullptr;
    QLineEdit* eventEdit = nullptr;
    QPushButton* eventButton = nullptr;
    QGroupBox* promptGroup = nullptr;
    QLineEdit* promptEdit = nullptr;
    QLineEdit* iconEdit = nullptr;
    QPushButton* iconButton = nullptr;
    QSlider* prioritySlider = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

// Runs the dialog modally over the active window on `properties`, and leaves the user's
// texts in it after OK: the widget answer to editObjectProperties.
bool runObjectPropertiesDlg(LibrarySet& libraries, ObjectProperties& properties);

} // namespace vude
