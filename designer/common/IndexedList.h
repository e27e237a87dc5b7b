#pragma once

#include "common/HashSlots.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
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
// key, and a hand-edited library may repeat one key a hundred thousand times without any
// operation slowing down. A record's key must only be changed through `rename`, which
// keeps the index true.
//
// A const list hands out const records: the one way to change a library's records is an
// edit (LibraryEdit), which reaches them through the list itself.
template <typename Record, typename Key, Key Record::*KeyMember> class IndexedList {
    using Records = std::list<Record>;
    using Position = typename Records::iterator;

public:
    // String keys are indexed by a view of the record's own key, which saves a copy of
    // every identifier; the view is dropped from the index before the key changes. Look-ups
    // take such a view too.
    using IndexKey = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;
    using iterator = Position;
    using const_iterator = typename Records::const_iterator;
    using RecordType = Record;
    static constexpr Key Record::*keyMember = KeyMember;

    IndexedList() = default;
    IndexedList(const IndexedList&) = delete;
    IndexedList& operator=(const IndexedList&) = delete;

    iterator begin() { return records.begin(); }
    iterator end() { return records.end(); }
    const_iterator begin() const { return records.begin(); }
    const_iterator end() const { return records.end(); }
    bool empty() const { return records.empty(); }
    int count() const { return static_cast<int>(records.size()); }

    // The first record with this key, or nullptr.
    Record* lookup(const IndexKey& key) {
        const Slot* slot = firstOf(key);
        return slot ? &*slot->entry.position : nullptr;
    }
    const Record* lookup(const IndexKey& key) const {
        return const_cast<IndexedList*>(this)->lookup(key);
    }

    bool contains(const IndexKey& key) const { return firstOf(key) != nullptr; }

    // True when some key is held by more than one record.
    bool sharesKeys() const { return !laterByKey.empty(); }

    // Starts fetching the part of the index where this key is looked up or added: call it
    // as soon as a key is known and `lookup` or `append` some work later do not wait for
    // memory. Only the speed of what follows changes.
    // Always inlined, as HashSlots::prefetch is.
    [[gnu::always_inline]] void prefetch(const IndexKey& key) const { index.prefetch(hashOf(key)); }
    // Starts fetching the key of the first record with this key, once `prefetch` has
    // brought its part of the index into the cache: the look-up that follows then does
    // not wait for memory to compare the keys either. Both ends of the key's own bytes are
    // asked for, as they may lie in two cache lines (a short string keeps its characters
    // there too). Only the speed of what follows changes.
    [[gnu::always_inline]] void prefetchRecord(const IndexKey& key) const {
        index.find(hashOf(key), [](const Slot& slot) {
            const Key& recordKey = (*slot.entry.position).*KeyMember;
            __builtin_prefetch(&recordKey);
            __builtin_prefetch(reinterpret_cast<const char*>(&recordKey + 1) - 1);
            return true;
        });
    }

    // The position of the first record with this key, or end().
    iterator locate(const IndexKey& key) {
        const Slot* slot = firstOf(key);
        return slot ? slot->entry.position : end();
    }
    const_iterator locate(const IndexKey& key) const {
        return const_cast<IndexedList*>(this)->locate(key);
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

    // The position of a record of this list, found through the index.
    iterator positionOf(const Record& record) {
        const IndexKey key(record.*KeyMember);
        const Position first = firstOf(key)->entry.position;
        if (&*first == &record)
            return first;
        return laterByKey.find(key)->second.at(laterSequences.at(&record));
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
        laterByKey.clear();
        laterSequences.clear();
        records.clear();
    }

    // Gives a record of this list a new key.
    void rename(Record& record, Key newKey) {
        const Entry entry = removeFromIndex(record);
        record.*KeyMember = std::move(newKey);
        addToIndex(entry);
    }

    // Swaps everything a record of this list holds, its key included, with `other`, a
    // record outside the list; the record keeps its place and its address.
    void exchange(Record& record, Record& other) {
        const Entry entry = removeFromIndex(record);
        std::swap(record, other);
        addToIndex(entry);
    }

    // A record taken out of its list with the place it had there: put back, it takes that
    // place again, in the order of the keys it shares too, and keeps its address.
    class Detached {
        friend IndexedList;
        Records node; // the record alone
        std::uint64_t sequence = 0;
        Position next; // the record that followed it
    public:
        Record& record() { return node.front(); }
        const Record& record() const { return node.front(); }
    };

    // Takes the record at this position out of the list; nothing is destroyed.
    Detached detach(iterator at) {
        Detached detached;
        detached.sequence = removeFromIndex(*at).sequence;
        detached.next = std::next(at);
        detached.node.splice(detached.node.end(), records, at);
        return detached;
    }

    // Puts a detached record back where it was; the list must be as it was when the record
    // was taken out, which is the case when detaching and putting back are undone in
    // reverse order. Answers the record's position.
    iterator reattach(Detached& detached) {
        const Position position = detached.node.begin();
        records.splice(detached.next, detached.node, position);
        addToIndex({detached.sequence, position});
        return position;
    }

private:
    struct Entry {
        std::uint64_t sequence; // grows with every append, so it orders the records
        Position position;
    };
    using Slot = typename HashSlots<Entry>::Slot;
    // The records after the first of one key, by sequence.
    using LaterRecords = std::map<std::uint64_t, Position>;
    // Finds the records of a key from a look-up key without making a Key of it.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const IndexKey& key) const { return hashOf(key); }
    };

    static IndexKey keyOf(Position position) { return IndexKey((*position).*KeyMember); }
    static std::size_t hashOf(const IndexKey& key) { return std::hash<IndexKey>{}(key); }

    // The index holds one slot per key, for the first record with the key in list order;
    // the records after it wait in laterByKey to take its place when it leaves. So the
    // first record of a key is found in one look however many records share the key.
    const Slot* firstOf(const IndexKey& key) const {
        return index.find(hashOf(key),
                          [&key](const Slot& slot) { return keyOf(slot.entry.position) == key; });
    }

    void addToIndex(const Entry& entry) {
        const IndexKey key = keyOf(entry.position);
        const auto [slot, added] = index.findOrInsert(hashOf(key), entry, [&key](const Slot& slot) {
            return keyOf(slot.entry.position) == key;
        });
        if (added)
            return;
        Entry later = entry;
        if (entry.sequence < slot->entry.sequence) { // a renamed record that comes first
            later = slot->entry;
            index.replace(slot, entry);
        }
        auto records = laterByKey.find(key);
        if (records == laterByKey.end())
            records = laterByKey.try_emplace(Key(key)).first;
        // An appended record comes last, where the hint points.
        records->second.emplace_hint(records->second.end(), later.sequence, later.position);
        laterSequences.emplace(&*later.position, later.sequence);
    }

    // Takes the record out of the index, which holds it under its current key.
    Entry removeFromIndex(const Record& record) {
        const IndexKey key(record.*KeyMember);
        const Slot* slot = firstOf(key);
        const Entry first = slot->entry;
        if (&*first.position != &record)
            return takeLater(key, laterSequences.at(&record));
        if (const std::optional<Entry> next = takeNext(key))
            index.replace(slot, *next);
        else
            index.erase(slot);
        return first;
    }

    // Takes the record of this key that comes next after the first one, if any.
    std::optional<Entry> takeNext(const IndexKey& key) {
        if (laterByKey.empty()) // no key is shared, as in nearly every library
            return std::nullopt;
        const auto records = laterByKey.find(key);
        if (records == laterByKey.end())
            return std::nullopt;
        return takeLater(key, records->second.begin()->first);
    }

    // Takes the record with this sequence from the later records of the key.
    Entry takeLater(const IndexKey& key, std::uint64_t sequence) {
        const auto records = laterByKey.find(key);
        const auto found = records->second.find(sequence);
        const Entry entry{sequence, found->second};
        laterSequences.erase(&*entry.position);
        records->second.erase(found);
        if (records->second.empty())
            laterByKey.erase(records);
        return entry;
    }

    Records records;
    HashSlots<Entry> index;
    // Only keys that several records share have later records.
    std::unordered_map<Key, LaterRecords, KeyHash, std::equal_to<>> laterByKey;
    std::unordered_map<const Record*, std::uint64_t> laterSequences; // of every later record
    std::uint64_t nextSequence = 0;
};

} // namespace vude
