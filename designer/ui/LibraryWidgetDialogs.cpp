#include "ui/LibraryWidgetDialogs.h"

#include "library/LibrarySet.h"
#include "ui/CCustomisationsDlg.h"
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

// The screen chosen with Open shows once the dialog has gone, so that its window is the
// one the user goes on in.
void runCustomisations(LibrarySet& libraries, const std::string& screenId) {
    CCustomisationsDlg dialog(libraries, screenId, QApplication::activeWindow());
    dialog.exec();
    if (!dialog.screenToOpen.empty()) {
        libraries.pendingNew = false;
        libraries.pendingScreenId = dialog.screenToOpen;
        openScreenWindow(libraries);
    }
}

} // namespace

void addLibraryWidgetDialogs(LibraryDialogHandlers& handlers) {
    handlers.chooseIcon = runInsertGraphic;
    handlers.screenProperties = runScreenProperties;
    handlers.customisations = runCustomisations;
}

} // namespace vude
