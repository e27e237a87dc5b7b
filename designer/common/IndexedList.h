#pragma once

#include "common/OwnedIterator.h"

#include <cstdint>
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
// Keys need not be unique: look-ups answer the first record in list order that has the
// key. A record's key must only be changed through `rename`, which keeps the index true.
template <typename Record, typename Key, Key Record::*KeyMember> class IndexedList {
    using Records = std::list<std::unique_ptr<Record>>;
    using Position = typename Records::iterator;

public:
    // String keys are indexed by a view of the record's own key, which saves a copy of
    // every identifier; the view is dropped from the index before the key changes. Look-ups
    // take such a view too.
    using IndexKey = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;
    using iterator = OwnedIterator<typename Records::const_iterator>;

    IndexedList() = default;
    IndexedList(const IndexedList&) = delete;
    IndexedList& operator=(const IndexedList&) = delete;

    iterator begin() const { return iterator(records.begin()); }
    iterator end() const { return iterator(records.end()); }
    bool empty() const { return records.empty(); }
    int count() const { return static_cast<int>(records.size()); }

    // The first record with this key, or nullptr.
    Record* lookup(const IndexKey& key) const {
        const auto entry = first(key);
        return entry == index.end() ? nullptr : entry->second.position->get();
    }

    bool contains(const IndexKey& key) const { return index.count(key) != 0; }

    // The position of the first record with this key, or end().
    iterator locate(const IndexKey& key) const {
        const auto entry = first(key);
        return entry == index.end() ? end() : iterator(entry->second.position);
    }

    // Takes ownership of the record, puts it last and returns it.
    Record& append(std::unique_ptr<Record> record) {
        const Position position = records.insert(records.end(), std::move(record));
        addToIndex({nextSequence++, position});
        return **position;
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
    iterator erase(iterator at) {
        // An empty erase turns the walking position into one that can change the list.
        const Position position = records.erase(at.base(), at.base());
        removeFromIndex(position);
        return iterator(records.erase(position));
    }

    // Makes room in the index for `expected` records, so that it need not grow step by step.
    void reserve(std::size_t expected) { index.reserve(expected); }

    void clear() {
        index.clear();
        records.clear();
    }

    // Gives a record of this list a new key.
    void rename(Record& record, Key newKey) {
        const Entry entry = removeFromIndex(positionOf(record));
        record.*KeyMember = std::move(newKey);
        addToIndex(entry);
    }

private:
    struct Entry {
        std::uint64_t sequence; // grows with every append, so it orders the records
        Position position;
    };
    using Index = std::unordered_multimap<IndexKey, Entry>;

    static IndexKey keyOf(Position position) { return IndexKey((**position).*KeyMember); }

    // Records with the same key are rare (a hand-edited library), so the first of them is
    // found by walking the few that share the key.
    typename Index::const_iterator first(const IndexKey& key) const {
        auto [sameKey, last] = index.equal_range(key);
        auto earliest = sameKey;
        for (; sameKey != last; ++sameKey)
            if (sameKey->second.sequence < earliest->second.sequence)
                earliest = sameKey;
        return earliest == last ? index.end() : earliest;
    }

    Position positionOf(const Record& record) {
        auto [sameKey, last] = index.equal_range(record.*KeyMember);
        for (; sameKey != last; ++sameKey)
            if (sameKey->second.position->get() == &record)
                return sameKey->second.position;
        return records.end(); // not reached for a record of this list
    }

    void addToIndex(const Entry& entry) { index.emplace(keyOf(entry.position), entry); }

    Entry removeFromIndex(Position position) {
        auto [sameKey, last] = index.equal_range(keyOf(position));
        for (; sameKey != last; ++sameKey) {
            if (sameKey->second.position == position) {
                const Entry entry = sameKey->second;
                index.erase(sameKey);
                return entry;
            }
        }
        return {0, position}; // not reached for a record of this list
    }

    Records records;
    Index index;
    std::uint64_t nextSequence = 0;
};

} // namespace vude
