/*
 * Keeps the names in order in a vector, with a hash index from each name to the position of its
 * first node. Look-ups go through find, so a repeated name still answers with its first node.
 */
#include "icons/NameList.h"

#include <functional>

namespace vude {

namespace {

std::size_t hashOf(const std::string& name) {
    return std::hash<std::string>{}(name);
}

} // namespace

void NameList::append(std::string name, std::string text, std::string author) {
    // A repeated name keeps the position of its first node.
    firstNodes.findOrInsert(hashOf(name), nodes.size(),
                            [&](const auto& slot) { return nodes[slot.entry].name == name; });
    // The name is moved only now, since the index above still needed it, and the position stored
    // there is the one this node takes.
    nodes.push_back({std::move(name), std::move(text), std::move(author)});
}

std::string NameList::firstName() const {
    return nodes.empty() ? std::string() : nodes.front().name;
}

std::string NameList::nameAfter(const std::string& name) const {
    const Node* node = find(name);
    // The last node has no successor. In the list A, B, A, the name after A is B.
    return node && node + 1 != nodes.data() + nodes.size() ? (node + 1)->name : std::string();
}

std::string NameList::textOf(const std::string& name) const {
    const Node* node = find(name);
    return node ? node->text : std::string();
}

bool NameList::contains(const std::string& name) const {
    return find(name) != nullptr;
}

void NameList::clear() {
    nodes.clear();
    firstNodes.clear();
}

const NameList::Node* NameList::find(const std::string& name) const {
    // Different names can share a hash, so the names themselves are compared too.
    const auto* slot = firstNodes.find(
        hashOf(name), [&](const auto& candidate) { return nodes[candidate.entry].name == name; });
    return slot ? &nodes[slot->entry] : nullptr;
}

} // namespace vude
