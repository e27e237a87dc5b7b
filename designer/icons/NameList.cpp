#include "icons/NameList.h"

namespace vude {

void NameList::append(std::string name, std::string text, std::string author) {
    nodes.push_back({std::move(name), std::move(text), std::move(author)});
}

std::string NameList::firstName() const {
    return nodes.empty() ? std::string() : nodes.front().name;
}

std::string NameList::nameAfter(const std::string& name) const {
    const Node* node = find(name);
    return node && node + 1 != nodes.data() + nodes.size() ? (node + 1)->name : std::string();
}

std::string NameList::textOf(const std::string& name) const {
    const Node* node = find(name);
    return node ? node->text : std::string();
}

bool NameList::contains(const std::string& name) const {
    return find(name) != nullptr;
}

const NameList::Node* NameList::find(const std::string& name) const {
    for (const Node& node : nodes)
        if (node.name == name)
            return &node;
    return nullptr;
}

} // namespace vude
