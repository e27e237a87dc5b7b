#include "ui/CInsertGraphicDlg.h"

#include "common/Latin1.h"
#include "library/LibrarySet.h"
#include "ui/DialogUnits.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace vude {

namespace {

constexpr const char* NothingRemembered = "NIL";
// The preview's room, in pixels; icons are magnified by whole steps to fill it.
constexpr int PreviewRoom = 128;

QListWidget* nameList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Fills `list` with `names` in the order a sorted list box keeps: letter case does not
// order names; names that differ only in it, or not at all, follow each other by their
// bytes. Repeated names all stay, as the library holds them.
void fillSorted(QListWidget& list, std::vector<QString> names) {
    std::sort(names.begin(), names.end(), [](const QString& left, const QString& right) {
        const int order = QString::compare(left, right, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : left < right;
    });
    list.clear();
    list.addItems(QStringList(names.begin(), names.end()));
}

// The text of the selected entry; empty when none is selected. An entry can be current
// without being selected (focus alone makes one current), so the selection is what counts.
std::string selectedText(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? std::string() : toLatin1Bytes(selected.first()->text());
}

// Selects the first entry that begins with `prefix`, letter case ignored, as a list box
// selects by a string; nothing when no entry does.
void selectFirstBeginningWith(QListWidget& list, const std::string& prefix) {
    const QString start = toQString(prefix);
    for (int row = 0; row < list.count(); ++row) {
        QListWidgetItem* entry = list.item(row);
        if (entry->text().startsWith(start, Qt::CaseInsensitive)) {
            list.setCurrentItem(entry);
            list.scrollToItem(entry);
            return;
        }
    }
}

} // namespace

CInsertGraphicDlg::CInsertGraphicDlg(LibrarySet& libraries, QWidget* parent)
    : QDialog(parent), libraries(libraries) {
    groupList = nameList(QStringLiteral("groupList"), this);
    iconList = nameList(QStringLiteral("iconList"), this);
    connect(groupList, &QListWidget::itemSelectionChanged, this,
            &CInsertGraphicDlg::groupSelectionChanged);
    connect(iconList, &QListWidget::itemSelectionChanged, this, [this] {
        insertButton->setEnabled(true);
        showSelectedIcon();
    });
    iconPreview = new QLabel(this);
    iconPreview->setObjectName(QStringLiteral("iconPreview"));
    iconPreview->setFixedSize(PreviewRoom + 2, PreviewRoom + 2);
    iconPreview->setAlignment(Qt::AlignCenter);
    iconPreview->setFrameShape(QFrame::StyledPanel);

    insertButton = new QPushButton(tr("Insert"), this);
    insertButton->setObjectName(QStringLiteral("insertButton"));
    insertButton->setDefault(true);
    insertButton->setEnabled(false);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(insertButton, &QPushButton::clicked, this, &CInsertGraphicDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CInsertGraphicDlg::reject);

    // The two lists side by side under their labels, the buttons stacked on the right.
    auto* lists = new QGridLayout;
    auto* groupsLabel = new QLabel(tr("Defined Groups"), this);
    groupsLabel->setBuddy(groupList);
    auto* iconsLabel = new QLabel(tr("Icons"), this);
    iconsLabel->setBuddy(iconList);
    lists->addWidget(groupsLabel, 0, 0);
    lists->addWidget(iconsLabel, 0, 1);
    lists->addWidget(groupList, 1, 0);
    lists->addWidget(iconList, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(insertButton);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(iconPreview);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    setTabOrder(groupList, iconList);
    setTabOrder(iconList, insertButton);
    setTabOrder(insertButton, cancel);

    setWindowTitle(tr("Insert Graphic from Library..."));
    resize(dialogUnitsToPixels(*this, 333, 202));
}

void CInsertGraphicDlg::setVisible(bool visible) {
    if (visible && !isVisible()) {
        result.clear();
        showRememberedChoice();
        groupList->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
}

void CInsertGraphicDlg::showRememberedChoice() {
    // Selecting from here is not the user's choice, which lists the icons of the selected
    // group: the icons listed are those of the remembered group.
    const QSignalBlocker groupsQuiet(groupList);
    std::vector<QString> groups;
    for (const NameList::Node& group : libraries.icons.groups)
        groups.push_back(toQString(group.name));
    fillSorted(*groupList, std::move(groups));
    iconList->clear();
    insertButton->setEnabled(false);

    const std::string group = libraries.settings.getString(Setting::LastIconGrp);
    const std::string icon = libraries.settings.getString(Setting::LastIconIco);
    if (group == NothingRemembered || icon == NothingRemembered)
        return;
    selectFirstBeginningWith(*groupList, group);
    // The icons of the remembered group itself, which a prefix match above need not be.
    listIconsOf(group);
    {
        const QSignalBlocker iconsQuiet(iconList);
        selectFirstBeginningWith(*iconList, icon);
    }
    insertButton->setEnabled(true);
    showSelectedIcon();
}

void CInsertGraphicDlg::listIconsOf(const std::string& group) {
    const QSignalBlocker iconsQuiet(iconList);
    std::vector<QString> icons;
    for (const IconEntry& icon : libraries.icons.entries) {
        if (icon.group == group)
            icons.push_back(toQString(icon.name));
    }
    fillSorted(*iconList, std::move(icons));
}

void CInsertGraphicDlg::groupSelectionChanged() {
    listIconsOf(selectedText(*groupList));
    showSelectedIcon();
}

void CInsertGraphicDlg::showSelectedIcon() {
    IconEntry* icon = libraries.icons.FindIcon(selectedText(*iconList));
    if (!icon) {
        iconPreview->clear();
        return;
    }
    libraries.icons.LoadIconBitmaps(*icon, "Default", libraries.icons.matchMode);
    const QImage& drawn = icon->displayBitmap.image();
    if (drawn.isNull()) {
        iconPreview->clear();
        return;
    }
    // Small icons grow by whole steps, as the matrix zooms; large ones shrink to fit.
    const int longest = std::max(drawn.width(), drawn.height());
    const QSize size = longest > PreviewRoom
                           ? drawn.size().scaled(PreviewRoom, PreviewRoom, Qt::KeepAspectRatio)
                           : drawn.size() * (PreviewRoom / longest);
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    painter.drawImage(shown.rect(), drawn); // nearest pixels: no smoothing asked for
    painter.end();
    iconPreview->setPixmap(QPixmap::fromImage(shown));
}

void CInsertGraphicDlg::accept() {
    result = selectedText(*iconList);
    libraries.settings.setString(Setting::LastIconGrp, selectedText(*groupList));
    libraries.settings.setString(Setting::LastIconIco, result);
    QDialog::accept();
}

} // namespace vude
