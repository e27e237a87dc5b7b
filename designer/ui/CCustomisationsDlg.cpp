/*
 * Lists a default screen's customisations and lets the user open, add or remove one, changing the
 * libraries as each button is pressed. Row 0 stands for the default screen; the other rows hold
 * bare customisation names, joined to the base identifier only when `accept` picks the screen. The
 * caller runs `exec` and then reads `screenToOpen`.
 */
#include "ui/CCustomisationsDlg.h"

#include "common/DialogRequests.h"
#include "common/Latin1.h"
#include "library/Identifier.h"
#include "library/LibrarySet.h"
#include "library/ScreenCustomisations.h"
#include "ui/DialogUnits.h"
#include "ui/NamedButton.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vude {

namespace {

// The first entry stands for the default screen itself.
constexpr int DefaultRow = 0;

} // namespace

// The parameter hides the member of the same name. The body must write `this->screenId` to get the
// base identifier, as the parameter may name a customisation.
CCustomisationsDlg::CCustomisationsDlg(LibrarySet& libraries, const std::string& screenId,
                                       QWidget* parent)
    : QDialog(parent), screenId(baseOf(screenId)), libraries(libraries) {
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("customisationList"));
    list->addItem(tr("Default"));
    for (const std::string& name : screenCustomisationNames(libraries, this->screenId))
        list->addItem(toQString(name));

    openButton = namedButton(tr("Open"), QStringLiteral("openButton"), this);
    openButton->setDefault(true);
    auto* addButton = namedButton(tr("Add"), QStringLiteral("addButton"), this);
    removeButton = namedButton(tr("Remove"), QStringLiteral("removeButton"), this);
    auto* closeButton = namedButton(tr("Close"), QStringLiteral("closeButton"), this);
    // Needs both buttons to exist. Nothing is selected yet, so Open and Remove start disabled.
    updateButtons();

    connect(list, &QListWidget::itemSelectionChanged, this, &CCustomisationsDlg::updateButtons);
    connect(list, &QListWidget::itemDoubleClicked, this, &CCustomisationsDlg::accept);
    connect(openButton, &QPushButton::clicked, this, &CCustomisationsDlg::accept);
    connect(addButton, &QPushButton::clicked, this, &CCustomisationsDlg::addCustomisation);
    connect(removeButton, &QPushButton::clicked, this, &CCustomisationsDlg::removeCustomisation);
    connect(closeButton, &QPushButton::clicked, this, &CCustomisationsDlg::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(openButton);
    buttons->addWidget(addButton);
    buttons->addWidget(removeButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    setWindowTitle(toQString(this->screenId) + tr(" Customisations"));
    resize(dialogUnitsToPixels(*this, 180, 119));
}

// A missing default screen gives the same result code as Close, without the window being shown.
int CCustomisationsDlg::exec() {
    if (!libraries.screens().find(screenId))
        return Rejected;
    return QDialog::exec();
}

void CCustomisationsDlg::updateButtons() {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    openButton->setEnabled(!selected.isEmpty());
    removeButton->setEnabled(!selected.isEmpty() && list->row(selected.front()) != DefaultRow);
}

void CCustomisationsDlg::addCustomisation() {
    std::string name;
    if (!askNewId("New Customisation Id", name))
        return;
    // The row is added only when the library reports success, so a refused name does not appear in
    // the list.
    if (addScreenCustomisation(libraries, screenId, name))
        list->addItem(toQString(name));
}

void CCustomisationsDlg::removeCustomisation() {
    QListWidgetItem* selected = list->currentItem();
    // An item can be current without being selected, so both are tested.
    if (!selected || !selected->isSelected() || list->row(selected) == DefaultRow)
        return;
    // `takeItem` gives up the list's ownership of the row, so it is deleted here.
    if (removeScreenCustomisation(libraries, screenId, toLatin1Bytes(selected->text())))
        delete list->takeItem(list->row(selected));
    // Taking a row can make a neighbour current. Dropping both selection and current item makes
    // the user choose again before another Remove.
    list->clearSelection();
    list->setCurrentItem(nullptr);
    updateButtons();
}

// Reached from Open and from a double click; with nothing selected the dialog stays open.
void CCustomisationsDlg::accept() {
    QListWidgetItem* selected = list->currentItem();
    if (!selected || !selected->isSelected())
        return;
    screenToOpen = list->row(selected) == DefaultRow
                       ? screenId
                       : customisedId(screenId, toLatin1Bytes(selected->text()));
    QDialog::accept();
}

} // namespace vude
