/*
 * Moves texts between two sorted lists and, once the user confirms, purges everything in the
 * second. An entry stands in one list at a time: it starts in the first, the arrow buttons take it
 * out of one and add it to the other, and purging drops it from both. The library is untouched
 * until then. Selection changes drive the arrow buttons, while the purge button follows whether
 * the second list holds anything.
 */
#include "ui/CPurgeDlg.h"

#include "common/MessageBox.h"
#include "common/WaitCursor.h"
#include "ui/DialogUnits.h"
#include "ui/NamedButton.h"
#include "ui/SortedTextListModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace vude {

namespace {

// The view only uses the model and does not own it; the dialog is the parent of both. Extended
// selection lets one press of an arrow button move several rows.
QListView* entryList(SortedTextListModel* model, const QString& name, QWidget* parent) {
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setModel(model);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// The dialog's one default button is Close; the others take Enter only when they have the focus.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    QPushButton* pushButton = namedButton(text, name, parent);
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

CPurgeDlg::CPurgeDlg(LibrarySet& libraries, PurgeMode mode, QWidget* parent)
    : QDialog(parent), libraries(libraries), mode(mode),
      unreferenced(new SortedTextListModel(this)), toRemove(new SortedTextListModel(this)) {
    // setModel gives a view its selection model, so the lists must be built before the
    // selectionModel connections further down. A model set later would bring a new selection model
    // without those connections.
    unreferencedList = entryList(unreferenced, QStringLiteral("unreferencedList"), this);
    toRemoveList = entryList(toRemove, QStringLiteral("toRemoveList"), this);
    auto* unreferencedLabel = new QLabel(tr("Unreferenced Items:"), this);
    unreferencedLabel->setBuddy(unreferencedList);
    auto* toRemoveLabel = new QLabel(tr("Items To Remove:"), this);
    toRemoveLabel->setBuddy(toRemoveList);

    addButton = button(QStringLiteral("--->"), QStringLiteral("addButton"), this);
    backButton = button(QStringLiteral("<---"), QStringLiteral("backButton"), this);
    purgeButton = button(tr("&PURGE"), QStringLiteral("purgeButton"), this);
    auto* closeButton = button(tr("&Close"), QStringLiteral("closeButton"), this);
    closeButton->setDefault(true);
    // Nothing is selected and the second list is empty at the start, so none of the three buttons
    // has anything to act on.
    addButton->setEnabled(false);
    backButton->setEnabled(false);
    purgeButton->setEnabled(false);

    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(addButton);
    arrows->addWidget(backButton);
    arrows->addStretch();
    auto* actions = new QVBoxLayout;
    actions->addWidget(purgeButton);
    actions->addWidget(closeButton);
    actions->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(unreferencedLabel, 0, 0);
    layout->addWidget(unreferencedList, 1, 0);
    layout->addLayout(arrows, 1, 1);
    layout->addWidget(toRemoveLabel, 0, 2);
    layout->addWidget(toRemoveList, 1, 2);
    layout->addLayout(actions, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);

    connect(addButton, &QPushButton::clicked, this, &CPurgeDlg::moveToRemove);
    connect(backButton, &QPushButton::clicked, this, &CPurgeDlg::moveBack);
    connect(purgeButton, &QPushButton::clicked, this, &CPurgeDlg::purge);
    connect(closeButton, &QPushButton::clicked, this, &CPurgeDlg::reject);
    connect(unreferencedList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CPurgeDlg::updateArrows);
    connect(toRemoveList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CPurgeDlg::updateArrows);

    setWindowTitle(mode == PurgeMode::Objects ? tr("Purge Unused Objects")
                                              : tr("Purge Unused Events"));
    resize(dialogUnitsToPixels(*this, 393, 233));
    // Lives until the constructor returns, so it spans the search for unused entries.
    const WaitCursor busy;
    unreferenced->setTexts(unusedEntries(libraries, mode));
}

void CPurgeDlg::updateArrows() {
    addButton->setEnabled(unreferencedList->selectionModel()->hasSelection());
    backButton->setEnabled(toRemoveList->selectionModel()->hasSelection());
}

// takeRows removes the selected rows and hands their texts to addTexts, so no entry is lost or
// listed twice.
void CPurgeDlg::moveToRemove() {
    toRemove->addTexts(unreferenced->takeRows(unreferencedList->selectionModel()->selectedRows()));
    // Called directly because a selection cleared by a model reset sends no selectionChanged
    // signal.
    updateArrows();
    // Needs no check: the button that leads here is enabled only with a selection, so at least one
    // entry has just arrived.
    purgeButton->setEnabled(true);
}

void CPurgeDlg::moveBack() {
    unreferenced->addTexts(toRemove->takeRows(toRemoveList->selectionModel()->selectedRows()));
    updateArrows();
    // Purging stays possible while something remains. With two entries in the list, moving one
    // back leaves the button on and moving the second back turns it off.
    purgeButton->setEnabled(!toRemove->texts().empty());
}

// Removes every entry of the second list, chosen or not.
void CPurgeDlg::purge() {
    // Any answer but Yes leaves both lists and the library as they are.
    if (messageBox("Confirm: Remove the selected items from the library?", MessagePlainQuestion) !=
        MessageAnswer::Yes)
        return;
    // Has to run before the list is cleared, since the list is the only record of what to remove.
    purgeEntries(libraries, mode, toRemove->texts());
    toRemove->setTexts({});
    updateArrows();
    // With the list empty there is nothing left to purge until another entry is moved over.
    purgeButton->setEnabled(false);
}

} // namespace vude
