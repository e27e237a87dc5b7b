#pragma once

#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace vude {

// An ordered list that owns its records and keeps, beside the order, an index from key
// to records, so that finding a record by key takes constant time on average however
// long the list grows. Records keep their address while they are in the list.
//
// Keys need not be unique: `find` answers the first record in list order that has the
// key. A record's key must only be changed through `rename`, which keeps the index true.
template <typename Record, typename Key, Key Record::*KeyMember> class IndexedList {
    struct Node {
        std::uint64_t sequence; // grows with every append, so it orders the records
        std::unique_ptr<Record> record;
    };
    using Nodes = std::list<Node>;
    using NodeIterator = typename Nodes::iterator;

public:
    // String keys are indexed by a view of the record's own key, which saves a copy of
    // every identifier; the view is dropped from the index before the key changes. Look-ups
    // take such a view too.
    using IndexKey = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

    // Walks the records in list order, giving references to them.
    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = Record*;
        using reference = Record&;

        iterator() = default;
        Record& operator*() const { return *node->record; }
        Record* operator->() const { return node->record.get(); }
        iterator& operator++() {
            ++node;
            return *this;
        }
        iterator operator++(int) { return iterator(node++); }
        iterator& operator--() {
            --node;
            return *this;
        }
        iterator operator--(int) { return iterator(node--); }
        bool operator==(const iterator&) const = default;

    private:
        friend class IndexedList;
        explicit iterator(typename Nodes::const_iterator at) : node(at) {}
        typename Nodes::const_iterator node;
    };

    IndexedList() = default;
    IndexedList(const IndexedList&) = delete;
    IndexedList& operator=(const IndexedList&) = delete;

    iterator begin() const { return iterator(nodes.begin()); }
    iterator end() const { return iterator(nodes.end()); }
    bool empty() const { return nodes.empty(); }
    int count() const { return static_cast<int>(nodes.size()); }

    // The first record with this key, or nullptr.
    Record* lookup(const IndexKey& key) const {
        const auto entry = first(key);
        return entry == index.end() ? nullptr : entry->second->record.get();
    }

    bool contains(const IndexKey& key) const { return index.count(key) != 0; }

    // The position of the first record with this key, or end().
    iterator locate(const IndexKey& key) const {
        const auto entry = first(key);
        return entry == index.end() ? end() : iterator(entry->second);
    }

    // Takes ownership of the record, puts it last and returns it.
    Record& append(std::unique_ptr<Record> record) {
        const NodeIterator node =
            nodes.insert(nodes.end(), Node{nextSequence++, std::move(record)});
        addToIndex(node);
        return *node->record;
    }

    // Destroys the first record with this key; false when there is none.
    bool remove(const IndexKey& key) {
        const iterator found = locate(key);
        if (found == end())
            return false;
        erase(found);
        return true;
    }

    // Destroys the record at this position and returns the position after it.
    iterator erase(iterator position) {
        const NodeIterator node =
            nodes.erase(position.node, position.node); // to a mutable iterator
        removeFromIndex(node);
        return iterator(nodes.erase(node));
    }

    void clear() {
        index.clear();
        nodes.clear();
    }

    // Gives a record of this list a new key.
    void rename(Record& record, Key newKey) {
        const NodeIterator node = nodeOf(record);
        removeFromIndex(node);
        record.*KeyMember = std::move(newKey);
        addToIndex(node);
    }

private:
    using Index = std::unordered_multimap<IndexKey, NodeIterator>;

    static IndexKey keyOf(NodeIterator node) { return IndexKey((*node->record).*KeyMember); }

    // Records with the same key are rare (a hand-edited library), so the first of them is
    // found by walking the few that share the key.
    typename Index::const_iterator first(const IndexKey& key) const {
        auto [sameKey, last] = index.equal_range(key);
        auto earliest = sameKey;
        for (; sameKey != last; ++sameKey)
            if (sameKey->second->sequence < earliest->second->sequence)
                earliest = sameKey;
        return earliest == last ? index.end() : earliest;
    }

    NodeIterator nodeOf(const Record& record) {
        auto [sameKey, last] = index.equal_range(record.*KeyMember);
        for (; sameKey != last; ++sameKey)
            if (sameKey->second->record.get() == &record)
                return sameKey->second;
        return nodes.end(); // not reached for a record of this list
    }

    void addToIndex(NodeIterator node) { index.emplace(keyOf(node), node); }

    void removeFromIndex(NodeIterator node) {
        auto [sameKey, last] = index.equal_range(keyOf(node));
        for (; sameKey != last; ++sameKey) {
            if (sameKey->second == node) {
                index.erase(sameKey);
                return;
            }
        }
    }

    Nodes nodes;
    Index index;
    std::uint64_t nextSequence = 0;
};

} // namespace vude
