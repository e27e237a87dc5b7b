#pragma once

#include <QDialog>
#include <string>

class QListWidget;
class QPushButton;

namespace vude {

class LibrarySet;

// "BASE Customisations": "Default" and the names of the customisations of one default
// screen. Add makes a customisation as a copy of the default screen, Remove deletes one
// with every placement of it, and Open chooses the screen to show. Changes take effect in
// the libraries at once; Close undoes none of them.
class CCustomisationsDlg : public QDialog {
    Q_OBJECT

public:
    // `screenId` may name the default screen or one of its customisations.
    CCustomisationsDlg(LibrarySet& libraries, const std::string& screenId,
                       QWidget* parent = nullptr);

    // Closes at once, as Close does, when the default screen is not in the library.
    int exec() override;

    const std::string screenId; // the default screen's identifier
    std::string screenToOpen;   // after Open: the screen chosen; empty otherwise

public slots:
    void accept() override;

private:
    void addCustomisation();
    void removeCustomisation();
    void updateButtons();

    LibrarySet& libraries;
    QListWidget* list;
    QPushButton* openButton;
    QPushButton* removeButton;
};

} // namespace vude
