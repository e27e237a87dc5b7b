#pragma once

#include "common/HashSlots.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vude {

// An ordered list of names, each with a text and an author: the icon library's groups and
// icon sets (names only) and each icon's bitmaps per icon set (set name and path).
// Names may repeat; every look-up by name answers the first node of that name.
class NameList {
public:
    struct Node {
        std::string name;
        std::string text;
        std::string author;
    };

    void append(std::string name, std::string text = {}, std::string author = {});
    // The first name; empty when the list is.
    std::string firstName() const;
    // The name after the first node named `name`; empty at the end or when there is none.
    std::string nameAfter(const std::string& name) const;
    // The text of the first node named `name`; empty when there is none.
    std::string textOf(const std::string& name) const;
    bool contains(const std::string& name) const;
    int count() const { return static_cast<int>(nodes.size()); }
    void clear();

    auto begin() const { return nodes.begin(); }
    auto end() const { return nodes.end(); }

private:
    const Node* find(const std::string& name) const;

    std::vector<Node> nodes;
    // The position in `nodes` of the first node of each name: a file may list a hundred
    // thousand groups, and each one read is looked up before it is added.
    HashSlots<std::size_t> firstNodes;
};

} // namespace vude
