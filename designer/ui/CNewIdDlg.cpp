#include "ui/CNewIdDlg.h"

#include "common/Latin1.h"
#include "ui/DialogUnits.h"
#include "ui/UpperCaseValidator.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vude {

CNewIdDlg::CNewIdDlg(QWidget* parent) : QDialog(parent) {
    idEdit = new QLineEdit(this);
    idEdit->setObjectName(QStringLiteral("idEdit"));
    idEdit->setValidator(new UpperCaseValidator(idEdit));

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this, &CNewIdDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CNewIdDlg::reject);

    // The edit on the left, the buttons stacked on the right.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(idEdit, 1, Qt::AlignVCenter);
    layout->addLayout(buttons);

    setWindowTitle(tr("New ID"));
    resize(dialogUnitsToPixels(*this, 189, 55));
}

void CNewIdDlg::setVisible(bool visible) {
    // Each run starts from the opener's caption and text, with the text ready to be typed over.
    if (visible && !isVisible()) {
        setWindowTitle(caption.empty() ? tr("New ID") : toQString(caption));
        idEdit->setText(toQString(text));
        idEdit->selectAll();
        idEdit->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
}

void CNewIdDlg::accept() {
    QString entry = idEdit->text();
    entry.replace(QLatin1Char(' '), QLatin1Char('_'));
    // The field shows what the opener gets, which matters when the opener refuses it.
    idEdit->setText(entry);
    text = toLatin1Bytes(entry);
    QDialog::accept();
}

} // namespace vude
