#pragma once

#include "library/PurgeUnused.h"

#include <QDialog>

class QListView;
class QPushButton;

namespace vude {

class LibrarySet;
class SortedTextListModel;

// "Purge Unused Objects" / "Purge Unused Events": the entries that nothing uses, listed once
// when the dialog is made, of which the user moves those to remove into the second list and
// purges them. The dialog removes them from the libraries itself and marks them modified;
// entries left in the second list at Close stay in the library.
class CPurgeDlg : public QDialog {
    Q_OBJECT

public:
    CPurgeDlg(LibrarySet& libraries, PurgeMode mode, QWidget* parent = nullptr);

private:
    void moveToRemove();
    void moveBack();
    void purge();
    void updateArrows();

    LibrarySet& libraries;
    const PurgeMode mode;
    SortedTextListModel* unreferenced;
    SortedTextListModel* toRemove;
    QListView* unreferencedList;
    QListView* toRemoveList;
    QPushButton* addButton;
    QPushButton* backButton;
    QPushButton* purgeButton;
};

} // namespace vude
