/*
 * Keeps library texts in listsBefore order and serves them to Qt views. Each change prepares a new
 * vector and puts it in place between beginResetModel and endResetModel, so attached views drop
 * their indexes and selection every time. Adding relies on `sorted` already being in order, which
 * replacing and removing both preserve.
 */
#include "ui/SortedTextListModel.h"

#include "common/AsciiCase.h"
#include "common/Latin1.h"

#include <algorithm>
#include <iterator>

namespace vude {

namespace {

void sortForList(std::vector<std::string>& texts) {
    std::sort(texts.begin(), texts.end(),
              [](const std::string& a, const std::string& b) { return listsBefore(a, b); });
}

} // namespace

void SortedTextListModel::setTexts(std::vector<std::string> texts) {
    sortForList(texts);
    beginResetModel();
    sorted = std::move(texts);
    endResetModel();
}

void SortedTextListModel::addTexts(std::vector<std::string> texts) {
    sortForList(texts);
    std::vector<std::string> merged;
    merged.reserve(sorted.size() + texts.size());
    // Joins two sorted runs in one pass: A, C and B give A, B, C. Equal texts are all kept, those
    // already listed first.
    std::merge(std::make_move_iterator(sorted.begin()), std::make_move_iterator(sorted.end()),
               std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()),
               std::back_inserter(merged),
               [](const std::string& a, const std::string& b) { return listsBefore(a, b); });
    beginResetModel();
    sorted = std::move(merged);
    endResetModel();
}

std::vector<std::string> SortedTextListModel::takeRows(const QModelIndexList& rows) {
    // Marking the rows first lets the indexes come in any order and repeat: rows 2, 0, 2 take the
    // texts at 0 and 2, once each.
    std::vector<bool> taken(sorted.size(), false);
    for (const QModelIndex& row : rows)
        if (row.isValid() && row.model() == this && row.row() < int(sorted.size()))
            taken[static_cast<std::size_t>(row.row())] = true;
    std::vector<std::string> took;
    std::vector<std::string> kept;
    kept.reserve(sorted.size());
    for (std::size_t row = 0; row < sorted.size(); ++row)
        (taken[row] ? took : kept).push_back(std::move(sorted[row]));
    beginResetModel();
    sorted = std::move(kept);
    endResetModel();
    return took;
}

int SortedTextListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: an item has no children, so a valid parent answers 0.
    return parent.isValid() ? 0 : static_cast<int>(sorted.size());
}

QVariant SortedTextListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(sorted.size()))
        return {};
    return toQString(sorted[static_cast<std::size_t>(index.row())]);
}

} // namespace vude
