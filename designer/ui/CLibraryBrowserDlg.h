#pragma once

#include "library/LibraryDialogs.h"
#include "library/LibraryGroups.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QModelIndex;
class QPushButton;
class QTreeView;

namespace vude {

class LibraryTreeModel;
class LibrarySet;

// The one picker for screens, objects and events: the library as a tree grouped by the
// group file, with the entry chosen last time selected. Rename, Delete and New (events)
// change the libraries at once, each as an edit of its own; Cancel undoes none of it.
class CLibraryBrowserDlg : public QDialog {
    Q_OBJECT

public:
    CLibraryBrowserDlg(LibrarySet& libraries, LibraryPart part, const std::string& caption,
                       QWidget* parent = nullptr);

    std::string result; // the text of the node selected when the dialog closed

    void done(int resultCode) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Builds the tree again after `change` to the libraries, and selects the remembered entry.
    void buildTree(const std::function<void()>& change = {});
    void selectionChanged();
    void OnRename();
    void OnDelete();
    void OnNew();
    std::string selectedText() const;
    // Asks for an identifier under `caption` until one is acceptable; none when cancelled.
    std::optional<std::string> askAcceptableId(const std::string& caption);

    LibrarySet& libraries;
    LibraryPart part;
    std::string remembered;
    std::vector<LibraryGroup> groups; // read once, when the dialog opens
    LibraryTreeModel* model;
    QTreeView* treeView;
    QPushButton* selectButton;
    QPushButton* renameButton;
    QPushButton* deleteButton;
    QPushButton* newButton;
};

// Runs the browser for the core's choices from the libraries.
bool chooseWithLibraryBrowser(LibrarySet& libraries, LibraryPart part, const std::string& caption,
                              LibraryChoice& choice);

} // namespace vude
