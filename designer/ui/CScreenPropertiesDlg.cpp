/*
 * Shows one placed screen and lets the user change its display priority or open the screen itself.
 * Each change from hidden to shown copies the item's data into the public members and from there
 * into the controls; OK goes the other way for the priority alone. The item is kept as a key, not
 * a pointer, and findItem resolves it anew for each use. Opening the screen passes its identifier
 * through shared fields of LibrarySet, which must be filled before the window is requested.
 */
#include "ui/CScreenPropertiesDlg.h"

#include "common/Latin1.h"
#include "library/LibrarySet.h"
#include "library/ObjectPropertiesEdit.h"
#include "ui/DialogUnits.h"
#include "ui/NamedButton.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace vude {

namespace {

// A read-only field, unlike a label, still lets the user select and copy the text and can take the
// focus.
QLineEdit* readOnlyEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// The parameter hides the member of the same name and has been moved from once the body runs, so
// code in the body that needs the item must use this->item.
CScreenPropertiesDlg::CScreenPropertiesDlg(LibrarySet& libraries, PlacedItem item, QWidget* parent)
    : QDialog(parent), libraries(libraries), item(std::move(item)) {
    idEdit = readOnlyEdit(QStringLiteral("idEdit"), this);
    locationEdit = readOnlyEdit(QStringLiteral("locationEdit"), this);
    locationEdit->setAlignment(Qt::AlignCenter);
    auto* fields = new QFormLayout;
    fields->addRow(tr("Screen ID"), idEdit);
    fields->addRow(tr("Location"), locationEdit);

    auto* display = new QGroupBox(tr("Display Priority"), this);
    prioritySlider = new QSlider(Qt::Horizontal, display);
    prioritySlider->setObjectName(QStringLiteral("prioritySlider"));
    prioritySlider->setRange(PriorityLow, PriorityHigh);
    // The default step of 10 would carry the handle from one end to the other; with 1, Page Up and
    // a click beside the handle move it by one position.
    prioritySlider->setPageStep(1);
    prioritySlider->setTickInterval(1);
    prioritySlider->setTickPosition(QSlider::TicksAbove);
    // Each label stands under its position: the ends at the ends, Normal in the middle.
    auto* labels = new QHBoxLayout;
    // The equal stretch gives each label a third of the width.
    labels->addWidget(new QLabel(tr("Low"), display), 1, Qt::AlignLeft);
    labels->addWidget(new QLabel(tr("Normal"), display), 1, Qt::AlignHCenter);
    labels->addWidget(new QLabel(tr("High"), display), 1, Qt::AlignRight);
    auto* displayLayout = new QVBoxLayout(display);
    displayLayout->addWidget(prioritySlider);
    displayLayout->addLayout(labels);

    auto* ok = namedButton(tr("OK"), QStringLiteral("okButton"), this);
    ok->setDefault(true);
    auto* cancel = namedButton(tr("Cancel"), QStringLiteral("cancelButton"), this);
    auto* open = namedButton(tr("&Open"), QStringLiteral("openButton"), this);
    connect(ok, &QPushButton::clicked, this, &CScreenPropertiesDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CScreenPropertiesDlg::reject);
    connect(open, &QPushButton::clicked, this, &CScreenPropertiesDlg::openPlacedScreen);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(display);
    left->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addSpacing(dialogUnitsToPixels(*this, 0, 8).height());
    buttons->addWidget(open);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    setTabOrder(idEdit, locationEdit);
    setTabOrder(locationEdit, prioritySlider);
    setTabOrder(prioritySlider, ok);
    setTabOrder(ok, cancel);
    setTabOrder(cancel, open);

    setWindowTitle(tr("Screen Properties"));
    resize(dialogUnitsToPixels(*this, 274, 130));
}

// The pointer is meant for use at once. Look the item up again after anything that may change the
// libraries.
const ScreenItem* CScreenPropertiesDlg::findItem() const {
    return findPlacedItem(libraries, item);
}

void CScreenPropertiesDlg::setVisible(bool visible) {
    // Refills only when the dialog comes up from hidden, so a repeated show does not undo a moved
    // slider.
    if (visible && !isVisible()) {
        const ScreenItem* placed = findItem();
        // When the item has gone, the members keep what they held: the values of the last showing,
        // or at first empty texts and priority 1.
        if (placed) {
            idText = placed->id;
            locationText =
                toLatin1Bytes(QString::asprintf("%d, %d", placed->location.x, placed->location.y));
            priority = placed->priority;
        }
        idEdit->setText(toQString(idText));
        locationEdit->setText(toQString(locationText));
        prioritySlider->setValue(priority);
        // The priority is the one thing to edit here, so the keys go to it first.
        prioritySlider->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
}

void CScreenPropertiesDlg::accept() {
    // The slider is read only here, so moving it and then cancelling changes nothing.
    priority = prioritySlider->value();
    if (!setPlacedPriority(libraries, item, priority)) {
        // Nothing is left to write to; the opener must not take this as a change.
        QDialog::reject();
        return;
    }
    QDialog::accept();
}

void CScreenPropertiesDlg::openPlacedScreen() {
    const ScreenItem* placed = findItem();
    if (!placed)
        return;
    // Both fields form the request that openScreenWindow works from, so they are set first. The
    // identifier is taken now because `placed` may no longer be valid once the window has opened.
    libraries.pendingNew = false;
    libraries.pendingScreenId = placed->id;
    // The window opens behind the dialog, which stays modal: the user goes on here and
    // reaches the new window once the dialog closes.
    openScreenWindow(libraries);
}

} // namespace vude
