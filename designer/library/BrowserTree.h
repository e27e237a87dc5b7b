#pragma once

#include "library/LibraryDialogs.h"
#include "library/LibraryGroups.h"

#include <string>
#include <vector>

namespace vude {

class LibrarySet;

// The library browser's tree over one library: at the top the groups, in the order in
// which each group's first entry comes, then the entries that belong to no group; under a
// group its entries in library order; under a screen or an object its customisations.
// Customisations never stand anywhere else. Nodes point at the identifiers of the records,
// so the tree must be built again after any change to the library.
class BrowserTree {
public:
    static constexpr int NoNode = -1;

    struct Node {
        const std::string* text = nullptr; // the entry's identifier or the group's name
        int parent = NoNode;
        int row = 0; // among the parent's children
        std::vector<int> children;
    };

    BrowserTree(const LibrarySet& libraries, LibraryPart part, std::vector<LibraryGroup> groups);

    const std::vector<int>& topLevel() const { return top; }
    const Node& node(int index) const { return nodes[static_cast<std::size_t>(index)]; }
    int nodeCount() const { return static_cast<int>(nodes.size()); }

    // The node whose text is `text`, the last one built when several have it (an entry
    // after a group of the same name); NoNode when there is none or `text` is empty.
    int find(const std::string& text) const;

private:
    int add(const std::string* text, int parent);
    std::vector<int>& childrenOf(int parent);

    std::vector<LibraryGroup> groups;
    std::vector<Node> nodes;
    std::vector<int> top;
};

} // namespace vude
