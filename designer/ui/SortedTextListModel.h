#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace vude {

// A list of library texts that keeps itself sorted (listsBefore), as a sorted list box
// does, however the texts are added. It holds the bytes and makes the shown text only for
// the rows on view, and moving many rows costs one pass, so a list of a hundred thousand
// entries stays quick to fill and to move between lists.
class SortedTextListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces the texts, in any order.
    void setTexts(std::vector<std::string> texts);
    // Adds texts, in any order, among those there.
    void addTexts(std::vector<std::string> texts);
    // Removes the rows and answers their texts, in list order.
    std::vector<std::string> takeRows(const QModelIndexList& rows);

    const std::vector<std::string>& texts() const { return sorted; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::string> sorted;
};

} // namespace vude
