#pragma once

#include "common/HashSlots.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vude {

// An ordered list that owns its records and keeps, beside the order, an index from key
// to records, so that finding a record by key takes constant time on average however
// long the list grows. Records keep their address while they are in the list. Each record
// lives in its list node: a large library holds hundreds of thousands of records, and
// one allocation apiece rather than two saves both time and memory.
//
// Keys need not be unique: look-ups answer the first record in list order that has the
// key. A record's key must only be changed through `rename`, which keeps the index true.
template <typename Record, typename Key, Key Record::*KeyMember> class IndexedList {
    using Records = std::list<Record>;
    using Position = typename Records::iterator;

public:
    // String keys are indexed by a view of the record's own key, which saves a copy of
    // every identifier; the view is dropped from the index before the key changes. Look-ups
    // take such a view too.
    using IndexKey = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;
    // The list's own operations alone add and remove records, but a record is edited in
    // place wherever the list is read, a list reached through a const library included.
    using iterator = Position;

    IndexedList() = default;
    IndexedList(const IndexedList&) = delete;
    IndexedList& operator=(const IndexedList&) = delete;

    iterator begin() const { return records.begin(); }
    iterator end() const { return records.end(); }
    bool empty() const { return records.empty(); }
    int count() const { return static_cast<int>(records.size()); }

    // The first record with this key, or nullptr.
    Record* lookup(const IndexKey& key) const {
        const Slot* slot = first(key);
        return slot ? &*slot->entry.position : nullptr;
    }

    bool contains(const IndexKey& key) const {
        return index.find(hashOf(key), [&key](const Slot& slot) {
            return keyOf(slot.entry.position) == key;
        }) != nullptr;
    }

    // Starts fetching the part of the index where this key is looked up or added: call it
    // as soon as a key is known and `lookup` or `append` some work later do not wait for
    // memory. Only the speed of what follows changes.
    // Always inlined, as HashSlots::prefetch is.
    [[gnu::always_inline]] void prefetch(const IndexKey& key) const { index.prefetch(hashOf(key)); }

    // The position of the first record with this key, or end().
    iterator locate(const IndexKey& key) const {
        const Slot* slot = first(key);
        return slot ? slot->entry.position : end();
    }

    // Puts the record last and returns it where it now lives.
    Record& append(Record record) {
        const Position position = records.insert(records.end(), std::move(record));
        addToIndex({nextSequence++, position});
        return *position;
    }

    // Appends the records of `batch` in order, as `append` does one by one, and empties it.
    // The index fetches the slots of the whole batch first, so that a long run of appends
    // waits for memory once a batch rather than once a record.
    void appendAll(std::vector<Record>& batch) {
        for (const Record& record : batch)
            prefetch(record.*KeyMember);
        for (Record& record : batch)
            append(std::move(record));
        batch.clear();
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
        removeFromIndex(*at);
        return records.erase(at);
    }

    // Makes room in the index for `expected` records, so that it need not grow step by step.
    void reserve(std::size_t expected) { index.reserve(expected); }

    void clear() {
        index.clear();
        records.clear();
    }

    // Gives a record of this list a new key.
    void rename(Record& record, Key newKey) {
        const Entry entry = removeFromIndex(record);
        record.*KeyMember = std::move(newKey);
        addToIndex(entry);
    }

private:
    struct Entry {
        std::uint64_t sequence; // grows with every append, so it orders the records
        Position position;
    };
    using Slot = typename HashSlots<Entry>::Slot;

    static IndexKey keyOf(Position position) { return IndexKey((*position).*KeyMember); }
    static std::size_t hashOf(const IndexKey& key) { return std::hash<IndexKey>{}(key); }

    // Records with the same key are rare (a hand-edited library), so the first of them is
    // found by comparing the few that share the key.
    const Slot* first(const IndexKey& key) const {
        const Slot* earliest = nullptr;
        index.find(hashOf(key), [&key, &earliest](const Slot& slot) {
            if (keyOf(slot.entry.position) == key &&
                (!earliest || slot.entry.sequence < earliest->entry.sequence))
                earliest = &slot;
            return false;
        });
        return earliest;
    }

    void addToIndex(const Entry& entry) { index.insert(hashOf(keyOf(entry.position)), entry); }

    // Takes the record out of the index, which holds it under its current key.
    Entry removeFromIndex(const Record& record) {
        const Slot* slot = index.find(hashOf(record.*KeyMember), [&record](const Slot& slot) {
            return &*slot.entry.position == &record;
        });
        const Entry entry = slot->entry;
        index.erase(slot);
        return entry;
    }

    mutable Records records; // mutable for the iterators above, which reach editable records
    HashSlots<Entry> index;
    std::uint64_t nextSequence = 0;
};

} // namespace vude
