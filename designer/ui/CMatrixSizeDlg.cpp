/*
 * Asks for a screen's height and width as two signed integers. The members are the only exchange
 * with the opener: setVisible writes them into the fields when the dialog appears, and accept
 * writes the fields back when both hold an integer. Cancel leaves them unchanged.
 */
#include "ui/CMatrixSizeDlg.h"

#include "ui/DialogUnits.h"
#include "ui/NumberFields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vude {

namespace {

QLineEdit* numberEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    makeDigitsOnly(*edit);
    return edit;
}

} // namespace

CMatrixSizeDlg::CMatrixSizeDlg(QWidget* parent) : QDialog(parent) {
    heightEdit = numberEdit(QStringLiteral("heightEdit"), this);
    widthEdit = numberEdit(QStringLiteral("widthEdit"), this);
    auto* fields = new QFormLayout;
    fields->addRow(tr("Height"), heightEdit);
    fields->addRow(tr("Width"), widthEdit);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this, &CMatrixSizeDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CMatrixSizeDlg::reject);

    // The two fields on the left, the buttons stacked on the right.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The stretch takes the spare height, which keeps both buttons at the top.
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    setTabOrder(heightEdit, widthEdit);
    setTabOrder(widthEdit, ok);
    setTabOrder(ok, cancel);

    setWindowTitle(tr("New Matrix Size"));
    resize(dialogUnitsToPixels(*this, 129, 47));
}

// The fields are filled before the base class shows the dialog, so old numbers from an earlier run
// never appear.
void CMatrixSizeDlg::setVisible(bool visible) {
    // Each run starts from the opener's numbers, the height ready to be typed over.
    if (visible && !isVisible()) {
        heightEdit->setText(QString::number(height));
        widthEdit->setText(QString::number(width));
        heightEdit->selectAll();
        heightEdit->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
}

void CMatrixSizeDlg::accept() {
    // Height is read first, so when both fields are bad only the height is reported, and the width
    // on the next try.
    const std::optional<std::int32_t> newHeight = takeInteger(*heightEdit);
    if (!newHeight)
        return;
    const std::optional<std::int32_t> newWidth = takeInteger(*widthEdit);
    if (!newWidth)
        return;
    height = *newHeight;
    width = *newWidth;
    // Comes last because it ends the run, after which the opener reads the members.
    QDialog::accept();
}

} // namespace vude
