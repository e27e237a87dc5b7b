/*
 * Builds the whole About dialog in its constructor: the product name on top, a two-column table of
 * versions and library sizes, and an OK button. Each table row goes through `addField`, the
 * versions first turned into hexadecimal text. Numbers become text once, so an open dialog does
 * not follow later changes.
 */
#include "ui/CAboutDlg.h"

#include "common/ApplicationVersion.h"
#include "icons/kxDIB.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vude {

namespace {

// Eight upper-case digits, padded with zeros: 0x10203 gives "00010203". The cast matches what `%X`
// expects.
QString hexVersion(int version) {
    return QString::asprintf("%08X", static_cast<unsigned int>(version));
}

// A labelled, right-aligned field of the dialog's table; its text can be selected, so that
// a version can be copied into a report.
void addField(QGridLayout& table, const QString& label, const QString& name, const QString& value,
              QWidget* parent) {
    // A new grid already counts one row, so the first field goes to row 1 and each later call to
    // the row after the last.
    const int row = table.rowCount();
    table.addWidget(new QLabel(label, parent), row, 0);
    auto* field = new QLabel(value, parent);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table.addWidget(field, row, 1);
}

} // namespace

CAboutDlg::CAboutDlg(const AboutCounts& counts, QWidget* parent) : QDialog(parent) {
    auto* product = new QLabel(QStringLiteral("Vude"), this);
    product->setObjectName(QStringLiteral("productName"));
    QFont productFont = product->font();
    productFont.setBold(true);
    product->setFont(productFont);

    // Made without a parent; adding it to the dialog's layout below hands over its ownership.
    auto* table = new QGridLayout;
    // The value column takes the spare width, so the labels stay as narrow as their text.
    table->setColumnStretch(1, 1);
    addField(*table, tr("Application Version"), QStringLiteral("applicationVersion"),
             hexVersion(ApplicationVersion), this);
    addField(*table, tr("DIB DLL Version"), QStringLiteral("dibVersion"),
             hexVersion(kxDIB::GetLibVersion()), this);
    addField(*table, tr("Object Library"), QStringLiteral("objectLibrary"),
             QString::number(counts.objects), this);
    addField(*table, tr("Event Library"), QStringLiteral("eventLibrary"),
             QString::number(counts.events), this);
    addField(*table, tr("Screen Library"), QStringLiteral("screenLibrary"),
             QString::number(counts.screens), this);
    addField(*table, tr("Icon Library"), QStringLiteral("iconLibrary"),
             QString::number(counts.icons), this);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CAboutDlg::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addLayout(table);
    layout->addLayout(buttons);

    setWindowTitle(tr("About VUDE"));
}

} // namespace vude
