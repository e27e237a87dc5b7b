/*
 * Serves a tree of numbered nodes to Qt's views. Each index carries its node's number as internal
 * id, and rows, parents and text are looked up from that number in the current tree. A rebuild
 * replaces the tree within a model reset, which makes earlier indexes invalid.
 */
#include "ui/LibraryTreeModel.h"

#include "common/Latin1.h"

namespace vude {

namespace {

// Lets childrenOf return a reference even when there is no tree.
const std::vector<int> noChildren;

} // namespace

LibraryTreeModel::LibraryTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void LibraryTreeModel::rebuild(const std::function<BrowserTree()>& build) {
    beginResetModel();
    // The old tree goes before `build` runs, so a call into the model meanwhile finds no rows
    // instead of nodes whose records are changing.
    browserTree.reset();
    browserTree.emplace(build());
    endResetModel();
}

QModelIndex LibraryTreeModel::indexOfNode(int node) const {
    if (!browserTree || node == BrowserTree::NoNode)
        return {};
    return createIndex(browserTree->node(node).row, 0, quintptr(node));
}

int LibraryTreeModel::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? int(index.internalId()) : BrowserTree::NoNode;
}

const std::vector<int>& LibraryTreeModel::childrenOf(const QModelIndex& parent) const {
    if (!browserTree)
        return noChildren;
    return parent.isValid() ? browserTree->node(nodeOf(parent)).children : browserTree->topLevel();
}

QModelIndex LibraryTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const std::vector<int>& children = childrenOf(parent);
    if (column != 0 || row < 0 || row >= int(children.size()))
        return {};
    return createIndex(row, 0, quintptr(children[std::size_t(row)]));
}

QModelIndex LibraryTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || !browserTree)
        return {};
    // For a parent of NoNode this gives the invalid index, which stands for the root.
    return indexOfNode(browserTree->node(nodeOf(child)).parent);
}

int LibraryTreeModel::rowCount(const QModelIndex& parent) const {
    // By Qt's convention only column 0 has children; the root's invalid index has column -1 and
    // passes.
    if (parent.column() > 0)
        return 0;
    return int(childrenOf(parent).size());
}

int LibraryTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant LibraryTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !browserTree || role != Qt::DisplayRole)
        return {};
    return toQString(*browserTree->node(nodeOf(index)).text);
}

} // namespace vude
