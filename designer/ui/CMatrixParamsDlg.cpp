/*
 * Runs the form that asks for a new screen's width, height and two flags. The constructor only
 * lays out the widgets; setVisible copies the public members into them as the dialog appears, and
 * accept copies the widgets back once both numbers have been read. Cancel goes to reject, which
 * leaves width and height as the opener set them, though both flags are true by then.
 */
#include "ui/CMatrixParamsDlg.h"

#include "ui/DialogUnits.h"
#include "ui/NumberFields.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vude {

namespace {

// Local to this file, so another dialog's helper of the same name cannot clash with it at link
// time.
QLineEdit* numberEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignCenter);
    makeDigitsOnly(*edit);
    return edit;
}

} // namespace

CMatrixParamsDlg::CMatrixParamsDlg(QWidget* parent) : QDialog(parent) {
    auto* dimensions = new QGroupBox(tr("Dimensions"), this);
    widthEdit = numberEdit(QStringLiteral("widthEdit"), dimensions);
    heightEdit = numberEdit(QStringLiteral("heightEdit"), dimensions);
    auto* dimensionsLayout = new QHBoxLayout(dimensions);
    dimensionsLayout->addWidget(new QLabel(tr("Width"), dimensions));
    dimensionsLayout->addWidget(widthEdit);
    dimensionsLayout->addWidget(new QLabel(tr("x"), dimensions));
    dimensionsLayout->addWidget(heightEdit);
    dimensionsLayout->addWidget(new QLabel(tr("Height"), dimensions));

    auto* options = new QGroupBox(tr("Options"), this);
    fullScreenBox = new QCheckBox(tr("&Full Screen"), options);
    fullScreenBox->setObjectName(QStringLiteral("fullScreenBox"));
    includeInOutputBox = new QCheckBox(tr("Include in &Output"), options);
    includeInOutputBox->setObjectName(QStringLiteral("includeInOutputBox"));
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(fullScreenBox);
    optionsLayout->addWidget(includeInOutputBox);

    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CMatrixParamsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CMatrixParamsDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dimensions);
    layout->addWidget(options);
    layout->addStretch();
    layout->addLayout(buttons);

    // Each call places its second widget after its first, so the calls must run from the front of
    // the chain to its end.
    setTabOrder(widthEdit, heightEdit);
    setTabOrder(heightEdit, fullScreenBox);
    setTabOrder(fullScreenBox, includeInOutputBox);
    setTabOrder(includeInOutputBox, cancel);
    setTabOrder(cancel, ok);

    setWindowTitle(tr("LCD Matrix Parameters"));
    resize(dialogUnitsToPixels(*this, 144, 119));
}

void CMatrixParamsDlg::setVisible(bool visible) {
    // Only the change from hidden to shown loads the fields; a repeated show while the dialog is
    // open keeps what has been typed.
    if (visible && !isVisible()) {
        // Both boxes start checked on every run, whatever the opener set.
        fullScreen = true;
        includeInOutput = true;
        widthEdit->setText(QString::number(width));
        heightEdit->setText(QString::number(height));
        fullScreenBox->setChecked(fullScreen);
        includeInOutputBox->setChecked(includeInOutput);
        // With the text selected, the first key replaces it: a width of 0 shows as "0", and typing
        // 64 gives "64", not "064".
        widthEdit->selectAll();
        widthEdit->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
}

void CMatrixParamsDlg::accept() {
    const std::optional<std::uint32_t> newWidth = takeUnsigned(*widthEdit);
    if (!newWidth)
        return;
    const std::optional<std::uint32_t> newHeight = takeUnsigned(*heightEdit);
    if (!newHeight)
        return;
    // Nothing is stored until both numbers are read: a good width with an empty height leaves both
    // members untouched.
    width = *newWidth;
    height = *newHeight;
    fullScreen = fullScreenBox->isChecked();
    includeInOutput = includeInOutputBox->isChecked();
    QDialog::accept();
}

} // namespace vude
