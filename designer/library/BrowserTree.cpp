/*
 * Builds the browser tree by index into one flat node list: a node names its parent and children
 * by position, and top holds the roots. The constructor gathers the default records, makes a node
 * for each group in use, then adds the entries with their customisations beneath them. Both passes
 * go through add, which keeps rows and child lists in step. Texts are borrowed from the library's
 * records and from the tree's own groups.
 */
#include "library/BrowserTree.h"

#include "library/Identifier.h"
#include "library/LibrarySet.h"

namespace vude {

namespace {

// An entry of the tree with the customisations to list under it.
struct Entry {
    // Borrowed from the record, so the record must outlive the entry and the node made from it.
    const std::string* text;
    const std::vector<LibObject*>* objectCustomisations = nullptr;
    const std::vector<LibScreen*>* screenCustomisations = nullptr;
};

// Customisations are skipped here because the constructor reaches them through their default
// record. Events are listed whole and carry none.
std::vector<Entry> entriesOf(const LibrarySet& libraries, LibraryPart part) {
    std::vector<Entry> entries;
    switch (part) {
    case LibraryPart::Screens:
        entries.reserve(static_cast<std::size_t>(libraries.screens().count()));
        for (const LibScreen& screen : libraries.screens())
            if (!isCustomisation(screen.id))
                entries.push_back({&screen.id, nullptr, &screen.customisations});
        break;
    case LibraryPart::Objects:
        entries.reserve(static_cast<std::size_t>(libraries.objects().count()));
        for (const LibObject& object : libraries.objects())
            if (!isCustomisation(object.id))
                entries.push_back({&object.id, &object.customisations, nullptr});
        break;
    case LibraryPart::Events:
        entries.reserve(static_cast<std::size_t>(libraries.events().count()));
        for (const LibEvent& event : libraries.events())
            entries.push_back({&event.name});
        break;
    }
    return entries;
}

} // namespace

BrowserTree::BrowserTree(const LibrarySet& libraries, LibraryPart part,
                         std::vector<LibraryGroup> libraryGroups)
    : groups(std::move(libraryGroups)) {
    const std::vector<Entry> entries = entriesOf(libraries, part);
    const GroupMatcher matcher(groups);
    // Groups need a pass of their own so that their nodes come before all entries at the top. With
    // entries A in group 1, B in none and C in group 0, the top level becomes group 1, group 0, B.
    std::vector<int> groupOfEntry(entries.size());
    std::vector<int> groupNode(groups.size(), NoNode);
    nodes.reserve(entries.size() + groups.size());
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        const int group = matcher.groupOf(*entries[entry].text);
        groupOfEntry[entry] = group;
        // A group gets its node at its first entry, so a group without entries never appears.
        if (group != GroupMatcher::NoGroup && groupNode[static_cast<std::size_t>(group)] == NoNode)
            groupNode[static_cast<std::size_t>(group)] =
                add(&groups[static_cast<std::size_t>(group)].name, NoNode);
    }
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        const int group = groupOfEntry[entry];
        const int parent =
            group == GroupMatcher::NoGroup ? NoNode : groupNode[static_cast<std::size_t>(group)];
        const int added = add(entries[entry].text, parent);
        if (const auto* customisations = entries[entry].objectCustomisations)
            for (const LibObject* customisation : *customisations)
                add(&customisation->id, added);
        if (const auto* customisations = entries[entry].screenCustomisations)
            for (const LibScreen* customisation : *customisations)
                add(&customisation->id, added);
    }
}

int BrowserTree::add(const std::string* text, int parent) {
    const int index = nodeCount();
    const int row = static_cast<int>(childrenOf(parent).size());
    // The row was counted before this node joins its parent's list, so the first child gets row 0.
    // The list is looked up again afterwards because push_back may move the nodes and leave an
    // earlier reference dangling.
    nodes.push_back(Node{text, parent, row, {}});
    childrenOf(parent).push_back(index);
    return index;
}

std::vector<int>& BrowserTree::childrenOf(int parent) {
    return parent == NoNode ? top : nodes[static_cast<std::size_t>(parent)].children;
}

int BrowserTree::find(const std::string& text) const {
    if (text.empty())
        return NoNode;
    // Searching backwards lets an entry win over a group of the same name, since group nodes have
    // the lower indexes.
    for (int index = nodeCount() - 1; index >= 0; --index)
        if (*nodes[static_cast<std::size_t>(index)].text == text)
            return index;
    return NoNode;
}

} // namespace vude
