#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace vude {

class LibrarySet;

// "Insert Graphic from Library...": picks an icon of the icon library by its group. The
// dialog opens on the group and icon chosen last (settings LastIconGrp and LastIconIco,
// "NIL" when nothing was chosen yet); Insert remembers both there and leaves the icon's
// name in `result`, Cancel changes nothing.
//
// Insert can be enabled with no icon selected, when the remembered icon has gone; it then
// gives an empty name, which the opener takes as no icon.
class CInsertGraphicDlg : public QDialog {
    Q_OBJECT

public:
    explicit CInsertGraphicDlg(LibrarySet& libraries, QWidget* parent = nullptr);

    // The chosen icon's name after Insert; empty until then.
    std::string result;

    void setVisible(bool visible) override;

public slots:
    void accept() override;

private:
    void showRememberedChoice();
    // Lists the icons whose group is exactly `group`, with none selected.
    void listIconsOf(const std::string& group);
    void groupSelectionChanged();
    // The selected icon as a screen draws it, its transparent pixels over the matrix's
    // white, magnified as far as the preview's room allows; empty with none selected.
    void showSelectedIcon();

    LibrarySet& libraries;
    QListWidget* groupList = nullptr;
    QListWidget* iconList = nullptr;
    QPushButton* insertButton = nullptr;
    QLabel* iconPreview = nullptr;
};

} // namespace vude
