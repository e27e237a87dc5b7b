/*
 * Builds a modal dialog around a private copy of ObjectProperties and moves values between that
 * copy, the library and the controls. Each change from hidden to shown runs initialise, which
 * refreshes `properties` from the library and then fills the controls from it; takeValues carries
 * the controls back on Apply and OK. The area type takes another path: the radio buttons write it
 * into `properties` the moment they are switched. Apply writes only the priority to the library,
 * while OK just hands the whole set back through runObjectPropertiesDlg. Pointers into the library
 * are looked up anew in each method, since the browsers opened from here may change what they
 * point to.
 */
#include "ui/CObjectPropertiesDlg.h"

#include "common/Latin1.h"
#include "library/LibrarySet.h"
#include "library/ObjectPropertiesEdit.h"
#include "ui/DialogUnits.h"
#include "ui/NamedButton.h"
#include "ui/TypedUpperCaseValidator.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace vude {

namespace {

// The edit is the validator's parent, so the validator lives exactly as long as the field it
// serves.
QLineEdit* upperCaseEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setValidator(new TypedUpperCaseValidator(edit));
    return edit;
}

} // namespace

// Only builds and connects the controls. `properties` is still empty at this point, because the
// caller assigns it after construction, so anything that depends on the item belongs in
// initialise.
CObjectPropertiesDlg::CObjectPropertiesDlg(LibrarySet& libraries, QWidget* parent)
    : QDialog(parent), libraries(libraries) {
    idEdit = upperCaseEdit(QStringLiteral("idEdit"), this);
    locationEdit = new QLineEdit(this);
    locationEdit->setObjectName(QStringLiteral("locationEdit"));
    locationEdit->setReadOnly(true);
    locationEdit->setAlignment(Qt::AlignCenter);
    locationEdit->setFixedWidth(dialogUnitsToPixels(*this, 50, 0).width());
    auto* identity = new QHBoxLayout;
    identity->addWidget(new QLabel(tr("ID"), this));
    identity->addWidget(idEdit, 1);
    identity->addSpacing(dialogUnitsToPixels(*this, 8, 0).width());
    identity->addWidget(new QLabel(tr("Location"), this));
    identity->addWidget(locationEdit);

    auto* areaTypeGroup = new QGroupBox(tr("Dynamic Area Type"), this);
    activeAreaRadio = new QRadioButton(tr("Active Area"), areaTypeGroup);
    activeAreaRadio->setObjectName(QStringLiteral("activeAreaRadio"));
    promptTextRadio = new QRadioButton(tr("Prompt / Text"), areaTypeGroup);
    promptTextRadio->setObjectName(QStringLiteral("promptTextRadio"));
    auto* areaTypeLayout = new QHBoxLayout(areaTypeGroup);
    areaTypeLayout->addWidget(activeAreaRadio);
    areaTypeLayout->addWidget(promptTextRadio);
    areaTypeLayout->addStretch();

    eventGroup = new QGroupBox(tr("Active Region Event"), this);
    eventGroup->setObjectName(QStringLiteral("eventGroup"));
    eventEdit = upperCaseEdit(QStringLiteral("eventEdit"), eventGroup);
    eventButton = browseButton(QStringLiteral("eventButton"), eventGroup, *this);
    // This sets the button's own disabled flag, which enabling the group box later does not lift;
    // showActiveArea has to enable the button by name.
    eventButton->setEnabled(false);
    auto* eventLayout = new QHBoxLayout(eventGroup);
    eventLayout->addWidget(eventEdit, 1);
    eventLayout->addWidget(eventButton);

    promptGroup = new QGroupBox(tr("Default Prompt"), this);
    promptGroup->setObjectName(QStringLiteral("promptGroup"));
    promptEdit = upperCaseEdit(QStringLiteral("promptEdit"), promptGroup);
    auto* promptLayout = new QHBoxLayout(promptGroup);
    promptLayout->addWidget(promptEdit);

    auto* iconGroup = new QGroupBox(tr("Icon"), this);
    iconEdit = upperCaseEdit(QStringLiteral("iconEdit"), iconGroup);
    iconButton = browseButton(QStringLiteral("iconButton"), iconGroup, *this);
    auto* iconLayout = new QHBoxLayout(iconGroup);
    iconLayout->addWidget(iconEdit, 1);
    iconLayout->addWidget(iconButton);

    auto* priorityGroup = new QGroupBox(tr("Display Priority"), this);
    prioritySlider = new QSlider(Qt::Horizontal, priorityGroup);
    prioritySlider->setObjectName(QStringLiteral("prioritySlider"));
    // QSlider pulls a value outside these limits to the nearer one, so what takeValues reads back
    // is always within PriorityLow to PriorityHigh.
    prioritySlider->setRange(PriorityLow, PriorityHigh);
    prioritySlider->setSingleStep(1);
    // The default page step is 10, which would throw the handle to the end of so short a range at
    // a click beside it or at Page Up.
    prioritySlider->setPageStep(1);
    prioritySlider->setTickInterval(1);
    prioritySlider->setTickPosition(QSlider::TicksAbove);
    // Makes the slider reachable by Tab as well as by click whatever the style prefers, as the tab
    // order set below expects.
    prioritySlider->setFocusPolicy(Qt::StrongFocus);
    auto* priorityLayout = new QGridLayout(priorityGroup);
    priorityLayout->addWidget(prioritySlider, 0, 0, 1, 3);
    priorityLayout->addWidget(new QLabel(tr("Low"), priorityGroup), 1, 0, Qt::AlignLeft);
    priorityLayout->addWidget(new QLabel(tr("Normal"), priorityGroup), 1, 1, Qt::AlignHCenter);
    priorityLayout->addWidget(new QLabel(tr("High"), priorityGroup), 1, 2, Qt::AlignRight);

    applyButton = namedButton(tr("Apply"), QStringLiteral("applyButton"), this);
    applyButton->setEnabled(false);
    auto* ok = namedButton(tr("OK"), QStringLiteral("okButton"), this);
    ok->setDefault(true);
    cancelButton = namedButton(tr("Cancel"), QStringLiteral("cancelButton"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(applyButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(identity);
    layout->addWidget(areaTypeGroup);
    layout->addWidget(eventGroup);
    layout->addWidget(promptGroup);
    layout->addWidget(iconGroup);
    layout->addWidget(priorityGroup);
    layout->addStretch();
    layout->addLayout(buttons);

    // Programmatic checks run the steps too; they only repeat what initialise does.
    connect(activeAreaRadio, &QRadioButton::toggled, this, [this](bool checked) {
        // Switching from one radio button to the other emits toggled twice, false from the one
        // left and true from the one chosen. Acting only on true makes one switch run one of the
        // two show functions.
        if (checked)
            showActiveArea();
    });
    connect(promptTextRadio, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            showPromptText();
    });
    connect(eventButton, &QPushButton::clicked, this, &CObjectPropertiesDlg::chooseEvent);
    connect(iconButton, &QPushButton::clicked, this, &CObjectPropertiesDlg::chooseIcon);
    // Letting go of the slider offers Apply; a move by the keyboard or the wheel has no
    // release, so it counts as one.
    connect(prioritySlider, &QSlider::sliderReleased, applyButton,
            [this] { applyButton->setEnabled(true); });
    connect(prioritySlider, &QSlider::valueChanged, this, [this] {
        // While the handle is dragged the value changes at each position passed; those changes are
        // skipped here and the release handles them once.
        if (!prioritySlider->isSliderDown())
            applyButton->setEnabled(true);
    });
    connect(applyButton, &QPushButton::clicked, this, &CObjectPropertiesDlg::applyPriority);
    // The slot is virtual, so OK reaches the override below, which collects the values before the
    // dialog closes.
    connect(ok, &QPushButton::clicked, this, &CObjectPropertiesDlg::accept);
    connect(cancelButton, &QPushButton::clicked, this, &CObjectPropertiesDlg::reject);

    // Each call puts its second widget directly after its first, so the chain has to be built from
    // front to back; a new control is inserted by splitting one pair into two.
    setTabOrder(idEdit, locationEdit);
    setTabOrder(locationEdit, activeAreaRadio);
    setTabOrder(activeAreaRadio, promptTextRadio);
    setTabOrder(promptTextRadio, eventEdit);
    setTabOrder(eventEdit, eventButton);
    setTabOrder(eventButton, promptEdit);
    setTabOrder(promptEdit, iconEdit);
    setTabOrder(iconEdit, iconButton);
    setTabOrder(iconButton, prioritySlider);
    setTabOrder(prioritySlider, applyButton);
    setTabOrder(applyButton, ok);
    setTabOrder(ok, cancelButton);

    setWindowTitle(tr("Object Properties"));
    resize(dialogUnitsToPixels(*this, 274, 273));
}

void CObjectPropertiesDlg::setVisible(bool visible) {
    // Only the step from hidden to shown refills the fields. Showing a dialog that is already up
    // would otherwise throw away what the user has typed. The filling comes before the base call
    // so that the window appears with its values in place.
    if (visible && !isVisible())
        initialise();
    QDialog::setVisible(visible);
}

void CObjectPropertiesDlg::initialise() {
    // The opener shows the dialog only for an object that is there; should it have gone,
    // the dialog shows the texts it holds, as for an object without an active region.
    const LibObject* object = findPlacedObject(libraries, properties.item);
    const bool hasActiveRegion = object && object->hasActiveRegion != 0;

    // The location comes from what the opener supplied and is not read again from the placed item.
    locationEdit->setText(
        QStringLiteral("%1, %2").arg(properties.location.x).arg(properties.location.y));
    if (object) {
        // The identifier is replaced without a test for empty, so each new showing starts from the
        // object's current one.
        properties.idText = object->id;
        // An empty field of the object keeps what the dialog holds: the user's last entry
        // when it is shown again after a refused OK.
        if (!object->event.empty())
            properties.eventText = object->event;
        if (!object->iconId.empty())
            properties.iconText = object->iconId;
        // An object without a prompt of its own shows the placeholder from the settings. If the
        // user leaves it there, OK returns the placeholder text as the prompt, not an empty
        // string.
        properties.promptText = object->defaultPrompt.empty()
                                    ? libraries.settings.getString(Setting::DummyPrompt)
                                    : object->defaultPrompt;
        // Must be set before the radio buttons are chosen below, since that choice is made from
        // it.
        properties.areaType = object->areaType;
    }
    setLibraryText(*idEdit, toQString(properties.idText));
    setLibraryText(*eventEdit, toQString(properties.eventText));
    setLibraryText(*iconEdit, toQString(properties.iconText));
    setLibraryText(*promptEdit, toQString(properties.promptText));

    // Only an object with an active region takes a typed event. The event's button follows
    // the area type, so an active area without a region may still pick one from the library.
    eventEdit->setReadOnly(!hasActiveRegion);
    // Any type other than AreaPromptText counts as an active area, and showActiveArea then stores
    // AreaActive in its place.
    if (properties.areaType != AreaPromptText) {
        activeAreaRadio->setChecked(true);
        // Called directly because setChecked emits toggled only on a change. When the dialog is
        // shown again with this button already checked, no signal comes, and the enabled states
        // would stay as they were left.
        showActiveArea();
    } else {
        promptTextRadio->setChecked(true);
        showPromptText();
    }
    activeAreaRadio->setEnabled(hasActiveRegion);
    promptTextRadio->setEnabled(hasActiveRegion);

    // An item that is already placed supplies its own priority. For a new object, or when the item
    // can't be found, the priority the opener put into `properties` stands.
    if (const ScreenItem* item = findPlacedItem(libraries, properties.item);
        item && !properties.newObject)
        properties.priority = item->priority;
    prioritySlider->setEnabled(true);
    prioritySlider->setValue(properties.priority);
    // Set outright, since setValue emits nothing when the slider already stands at that value.
    // Apply is therefore on offer at each showing and goes off once it has been used.
    applyButton->setEnabled(true);

    idEdit->selectAll();
    idEdit->setFocus(Qt::OtherFocusReason);
}

// The two radio buttons share a group box, which unchecks the one when the other is checked.
void CObjectPropertiesDlg::showActiveArea() {
    // Enabling or disabling the group box carries over to its children, but a child with its own
    // disabled flag stays off, so each child is set along with its group.
    eventGroup->setEnabled(true);
    eventEdit->setEnabled(true);
    eventButton->setEnabled(true);
    promptGroup->setEnabled(false);
    promptEdit->setEnabled(false);
    // Recorded at once rather than on OK. This is harmless on Cancel, because the caller's
    // structure is overwritten only after OK.
    properties.areaType = AreaActive;
}

void CObjectPropertiesDlg::showPromptText() {
    // The event text is kept while its field is disabled, so it returns when the user switches
    // back, and takeValues still reads it.
    eventGroup->setEnabled(false);
    eventEdit->setEnabled(false);
    eventButton->setEnabled(false);
    promptGroup->setEnabled(true);
    promptEdit->setEnabled(true);
    properties.areaType = AreaPromptText;
}

// Updates the event field from two sources in turn: a rename made inside the browser, which counts
// even when the browser is cancelled, and then the entry chosen there, which wins. With EV_A
// renamed to EV_B, cancelling shows EV_B, while choosing EV_C shows EV_C.
void CObjectPropertiesDlg::chooseEvent() {
    const LibObject* object = findPlacedObject(libraries, properties.item);
    // A copy of the text, not a reference, because the object may be changed or gone by the time
    // the browser returns.
    const std::string eventBefore = object ? object->event : std::string();
    LibraryChoice choice;
    const bool chosen = chooseFromLibrary(libraries, LibraryPart::Events, "Select Event", choice);
    // The browser may have renamed the object's event, or the object itself: look again.
    object = findPlacedObject(libraries, properties.item);
    if (object && object->event != eventBefore)
        setLibraryText(*eventEdit, toQString(object->event));
    if (chosen)
        setLibraryText(*eventEdit, toQString(choice.chosen));
}

void CObjectPropertiesDlg::chooseIcon() {
    std::string name;
    // The qualifier is needed: inside the class, the plain name finds this member function and
    // hides the free function of the same name.
    if (!vude::chooseIcon(libraries, name))
        return;
    properties.iconText = name;
    setLibraryText(*iconEdit, toQString(name));
}

// The area type is absent because showActiveArea and showPromptText keep it current. Disabled and
// read-only fields are read like the others.
void CObjectPropertiesDlg::takeValues() {
    properties.idText = toLatin1Bytes(idEdit->text());
    properties.eventText = toLatin1Bytes(eventEdit->text());
    properties.iconText = toLatin1Bytes(iconEdit->text());
    properties.promptText = toLatin1Bytes(promptEdit->text());
    properties.priority = prioritySlider->value();
}

void CObjectPropertiesDlg::applyPriority() {
    // This refreshes the texts in `properties` too, but only the priority goes on to the library;
    // the texts wait for OK.
    takeValues();
    setPlacedPriority(libraries, properties.item, properties.priority);
    // Stays off until the slider is moved again, which shows that the current position has been
    // written.
    applyButton->setEnabled(false);
    // What Apply wrote stays, whichever way the dialog is left.
    cancelButton->setText(tr("Close"));
}

// The opener applies the values, the priority with the rest, as one edit.
void CObjectPropertiesDlg::accept() {
    // Has to come before the base call, which ends exec and lets the caller read `properties`.
    takeValues();
    QDialog::accept();
}

// The dialog works on its own copy, so after Cancel the caller's structure is as it was. That
// includes the priority: one written by Apply is then in the library but not in `properties`.
bool runObjectPropertiesDlg(LibrarySet& libraries, ObjectProperties& properties) {
    CObjectPropertiesDlg dialog(libraries, QApplication::activeWindow());
    // Needed before exec, because showing the dialog runs initialise, which finds the object
    // through properties.item.
    dialog.properties = properties;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    properties = dialog.properties;
    return true;
}

} // namespace vude
