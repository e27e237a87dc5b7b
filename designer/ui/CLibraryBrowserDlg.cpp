/*
 * Shows one part of the libraries as a tree in which the user picks, renames, deletes or, for
 * events, adds an entry. Each change runs inside `buildTree`, which rebuilds the model around it
 * and then looks for the entry named by `remembered` to select it. The selection decides which of
 * Select, Rename and Delete are enabled. Accepting and rejecting both end in `done`, which stores
 * the selected text in `result` and in the settings, where the next browser for the same part
 * starts.
 */
#include "ui/CLibraryBrowserDlg.h"

#include "common/DialogRequests.h"
#include "common/Latin1.h"
#include "common/WaitCursor.h"
#include "library/BrowserTree.h"
#include "library/LibraryBrowsing.h"
#include "library/LibrarySet.h"
#include "ui/DialogUnits.h"
#include "ui/LibraryTreeModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vude {

namespace {

// Each part remembers its own entry. The return after the switch is reached only by a value
// outside the three cases.
Setting::Index rememberedSetting(LibraryPart part) {
    switch (part) {
    case LibraryPart::Screens:
        return Setting::LastSelScr;
    case LibraryPart::Objects:
        return Setting::LastSelObj;
    case LibraryPart::Events:
        return Setting::LastSelEvt;
    }
    return Setting::LastSelScr;
}

// Buttons start disabled: `selectionChanged` switches Select, Rename and Delete, and the
// constructor decides on New.
QPushButton* makeButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setEnabled(false);
    return button;
}

} // namespace

CLibraryBrowserDlg::CLibraryBrowserDlg(LibrarySet& libraries, LibraryPart part,
                                       const std::string& caption, QWidget* parent)
    : QDialog(parent), libraries(libraries), part(part), model(new LibraryTreeModel(this)) {
    // Lives until the constructor returns, so it also covers the loading of the groups and the
    // first tree at its end.
    const WaitCursor busy;
    setWindowTitle(toQString(caption));

    treeView = new QTreeView(this);
    treeView->setObjectName(QStringLiteral("libraryTree"));
    treeView->setModel(model);
    treeView->setHeaderHidden(true);
    treeView->setUniformRowHeights(true); // rows of one height: no row is measured to scroll
    treeView->setRootIsDecorated(true);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    selectButton = makeButton(tr("Select"), "selectButton", this);
    selectButton->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    newButton = makeButton(tr("New"), "newButton", this);
    renameButton = makeButton(tr("Rename"), "renameButton", this);
    deleteButton = makeButton(tr("Delete"), "deleteButton", this);
    // Offered by the dialog's layout since its first version, and never in use.
    auto* createCopy = new QCheckBox(tr("Create copy"), this);
    createCopy->setLayoutDirection(Qt::RightToLeft);
    createCopy->setEnabled(false);

    auto* buttons = new QVBoxLayout;
    for (QWidget* button : {static_cast<QWidget*>(selectButton), static_cast<QWidget*>(cancel),
                            static_cast<QWidget*>(newButton), static_cast<QWidget*>(renameButton),
                            static_cast<QWidget*>(deleteButton)})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(createCopy);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(treeView, 1);
    layout->addLayout(buttons);
    resize(dialogUnitsToPixels(*this, 327, 250));

    connect(selectButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(renameButton, &QPushButton::clicked, this, &CLibraryBrowserDlg::OnRename);
    connect(deleteButton, &QPushButton::clicked, this, &CLibraryBrowserDlg::OnDelete);
    connect(newButton, &QPushButton::clicked, this, &CLibraryBrowserDlg::OnNew);
    // A double click on an entry that cannot be chosen must not close the dialog; the state of
    // Select already holds that decision.
    connect(treeView, &QTreeView::doubleClicked, this, [this] {
        if (selectButton->isEnabled())
            accept();
    });

    // "NIL" is the default that stands for no earlier choice, so it must not be looked up as an
    // entry's name.
    remembered = libraries.settings.getString(rememberedSetting(part));
    if (remembered == "NIL")
        remembered.clear();
    // Set once, as `OnNew` can add only events and the selection has no say in it.
    newButton->setEnabled(part == LibraryPart::Events);
    // Read once and reused by each rebuild, so it must come before the first `buildTree`.
    groups = loadLibraryGroups(libraries.settings.getString(Setting::LibPath));
    buildTree();
}

void CLibraryBrowserDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    treeView->setFocus(Qt::OtherFocusReason);
}

// Runs `change` inside the model's rebuild and only then makes the new tree, so that the tree
// shows the changed libraries. The constructor passes no change and just builds. The connection is
// unique, so repeated rebuilds do not make one selection change call the slot several times.
void CLibraryBrowserDlg::buildTree(const std::function<void()>& change) {
    model->rebuild([&] {
        if (change)
            change();
        return BrowserTree(libraries, part, groups);
    });
    // The selection model was reset with the model; connect to the one it has now.
    connect(treeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CLibraryBrowserDlg::selectionChanged, Qt::UniqueConnection);
    // When no entry matches `remembered`, the index is invalid and nothing is selected.
    const QModelIndex toSelect = model->indexOfNode(model->tree()->find(remembered));
    if (toSelect.isValid()) {
        treeView->selectionModel()->setCurrentIndex(toSelect, QItemSelectionModel::ClearAndSelect);
        treeView->scrollTo(toSelect, QAbstractItemView::PositionAtCenter);
    }
    // Called directly too, since resetting a selection model sends no signal and the buttons would
    // keep their old state when nothing is selected.
    selectionChanged();
}

std::string CLibraryBrowserDlg::selectedText() const {
    const QModelIndex current = treeView->currentIndex();
    // The current index can outlive its selection, so being current is not enough to count as
    // chosen.
    if (!current.isValid() || !treeView->selectionModel()->isSelected(current))
        return {};
    return *model->tree()->node(model->nodeOf(current)).text;
}

void CLibraryBrowserDlg::selectionChanged() {
    const QModelIndex current = treeView->currentIndex();
    const std::string text = selectedText();
    // With no selection the library is not asked. The last argument tells whether the entry has
    // rows beneath it.
    const BrowserButtons offered =
        text.empty() ? BrowserButtons{}
                     : browserButtons(libraries, part, text, model->rowCount(current) > 0);
    selectButton->setEnabled(offered.select);
    renameButton->setEnabled(offered.rename);
    deleteButton->setEnabled(offered.remove);
}

// Repeats the question until the libraries accept the id; cancelling gives no value. `id` is
// declared outside the loop because the loop's condition reads it.
std::optional<std::string> CLibraryBrowserDlg::askAcceptableId(const std::string& caption) {
    std::string id;
    do {
        if (!askNewId(caption, id))
            return std::nullopt;
    } while (!libraries.isNewIdAcceptable(id));
    return id;
}

void CLibraryBrowserDlg::OnRename() {
    const std::string old = selectedText();
    const std::optional<std::string> newId = askAcceptableId("Enter New Id");
    if (!newId || old.empty())
        return;
    // Set before the rebuild, so that `buildTree` looks for the entry under its new name.
    remembered = *newId;
    const WaitCursor busy;
    // `old` is a copy of the text, so it stays whole while the rename changes the libraries and
    // the tree is replaced.
    buildTree([&] { renameLibraryEntry(libraries, part, old, *newId); });
}

void CLibraryBrowserDlg::OnDelete() {
    const std::string old = selectedText();
    if (old.empty())
        return;
    buildTree([&] { deleteLibraryEntry(libraries, part, old); });
    // The rebuild may have selected the `remembered` entry. Clearing drops the selection and the
    // current index, so another Delete needs a fresh choice.
    treeView->selectionModel()->clear();
    selectionChanged();
}

void CLibraryBrowserDlg::OnNew() {
    const std::optional<std::string> name = askAcceptableId("");
    if (!name)
        return;
    // Makes the rebuild look for the new event and select it.
    remembered = *name;
    const WaitCursor busy;
    buildTree([&] { addLibraryEvent(libraries, *name); });
    // The click on New took the focus, so it goes back to the tree.
    treeView->setFocus(Qt::OtherFocusReason);
}

// Select and Cancel alike remember the selected entry for the next time.
void CLibraryBrowserDlg::done(int resultCode) {
    // Read while the tree still has its selection. With nothing selected, an empty string replaces
    // the earlier choice in the settings.
    result = selectedText();
    libraries.settings.setString(rememberedSetting(part), result);
    QDialog::done(resultCode);
}

// Blocks until the dialog closes. `result` is filled after Cancel as well, so the result code
// decides, and `choice` stays untouched unless an entry was accepted.
bool chooseWithLibraryBrowser(LibrarySet& libraries, LibraryPart part, const std::string& caption,
                              LibraryChoice& choice) {
    CLibraryBrowserDlg browser(libraries, part, caption, QApplication::activeWindow());
    const bool chosen = browser.exec() == QDialog::Accepted;
    if (chosen)
        choice.chosen = browser.result;
    return chosen;
}

} // namespace vude
