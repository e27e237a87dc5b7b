#include "ui/LibraryWidgetDialogs.h"

#include "ui/CInsertGraphicDlg.h"
#include "ui/CScreenPropertiesDlg.h"

#include <QApplication>

namespace vude {

namespace {

bool runInsertGraphic(LibrarySet& libraries, std::string& iconName) {
    CInsertGraphicDlg dialog(libraries, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    iconName = dialog.result;
    return true;
}

bool runScreenProperties(LibrarySet& libraries, const PlacedItem& item) {
    CScreenPropertiesDlg dialog(libraries, item, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void addLibraryWidgetDialogs(LibraryDialogHandlers& handlers) {
    handlers.chooseIcon = runInsertGraphic;
    handlers.screenProperties = runScreenProperties;
}

} // namespace vude
