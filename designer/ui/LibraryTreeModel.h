#pragma once

#include "library/BrowserTree.h"

#include <QAbstractItemModel>
#include <functional>
#include <optional>

namespace vude {

// The library browser's tree as an item model: the view asks only for the rows it shows,
// so a library of a hundred thousand entries opens as fast as one of ten.
class LibraryTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit LibraryTreeModel(QObject* parent = nullptr);

    // Builds the tree again with `build`, which may first change the library: the nodes
    // point into the records, so no view may look at them while they change.
    void rebuild(const std::function<BrowserTree()>& build);

    const BrowserTree* tree() const { return browserTree ? &*browserTree : nullptr; }
    QModelIndex indexOfNode(int node) const;
    // The node an index stands for; BrowserTree::NoNode for the root.
    int nodeOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const std::vector<int>& childrenOf(const QModelIndex& parent) const;

    std::optional<BrowserTree> browserTree;
};

} // namespace vude
