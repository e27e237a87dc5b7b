#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vude {

// The entries of an index, each stored beside the hash of its key in one flat table of
// slots: linear probing over a power-of-two number of slots, at most three quarters full.
// Finding an entry reads a short run of neighbouring slots, and adding one allocates
// nothing while the table has room; a table of linked nodes would cost a cache miss and
// an allocation for every entry, which is what a large library load spent its time on.
//
// The table knows hashes only: it hands the caller each slot stored under a hash, and the
// caller compares the keys. `findOrInsert` keeps one entry per key, since entries that
// shared a key would lie in one run that every search of the key had to walk whole.
template <typename Entry> class HashSlots {
public:
    struct Slot {
        std::uint64_t hash = 0; // as stored, see storedHash; zero marks an empty slot
        Entry entry{};
    };

    // Calls `visit(slot)` for each slot stored under `hash`, in probing order, until it
    // answers true, and answers that slot; nullptr when it never does.
    template <typename Visit> const Slot* find(std::size_t hash, Visit visit) const {
        if (table.empty())
            return nullptr;
        const std::uint64_t stored = storedHash(hash);
        for (std::size_t at = homeOf(stored); table[at].hash != 0; at = (at + 1) & mask())
            if (table[at].hash == stored && visit(table[at]))
                return &table[at];
        return nullptr;
    }

    // Starts fetching the slot where the search for `hash` begins, without waiting for it:
    // a `find` or `findOrInsert` of that hash soon after then finds the slot in the cache. In a
    // table larger than the caches, nearly every look-up otherwise waits for memory.
    // Always inlined: GCC takes a function whose only effect is a prefetch for one without
    // effects, and drops the calls to it.
    [[gnu::always_inline]] void prefetch(std::size_t hash) const {
        if (!table.empty())
            __builtin_prefetch(&table[homeOf(storedHash(hash))]);
    }

    // Answers the slot stored under `hash` that `isSame(slot)` accepts; when there is none,
    // stores `entry` under `hash` in a new slot and answers that one, with `added` true.
    // One walk of the run does both, so a key that may be there already costs no more to
    // add than one that cannot be.
    template <typename IsSame>
    std::pair<const Slot*, bool> findOrInsert(std::size_t hash, const Entry& entry, IsSame isSame) {
        if ((used + 1) * MaxLoadDenominator > table.size() * MaxLoadNumerator)
            rebuild(std::max(MinimumSlots, 2 * table.size()));
        const std::uint64_t stored = storedHash(hash);
        std::size_t at = homeOf(stored);
        for (; table[at].hash != 0; at = (at + 1) & mask())
            if (table[at].hash == stored && isSame(table[at]))
                return {&table[at], false};
        table[at] = Slot{stored, entry};
        ++used;
        return {&table[at], true};
    }

    // Gives a slot that `find` or `findOrInsert` answered another entry under its hash.
    void replace(const Slot* slot, const Entry& entry) { table[indexOf(slot)].entry = entry; }

    // Removes the entry of a slot that `find` answered.
    void erase(const Slot* slot) {
        // Backward-shift deletion: every later entry of the same run that could have been
        // placed in the hole moves into it, so no run is broken and no tombstones build up.
        std::size_t hole = indexOf(slot);
        for (std::size_t next = (hole + 1) & mask(); table[next].hash != 0;
             next = (next + 1) & mask()) {
            const std::size_t home = homeOf(table[next].hash);
            if (((next - home) & mask()) >= ((next - hole) & mask())) {
                table[hole] = table[next];
                hole = next;
            }
        }
        table[hole] = Slot{};
        --used;
    }

    // Makes room for `count` entries, so that the table need not grow step by step.
    void reserve(std::size_t count) {
        const std::size_t needed = std::bit_ceil(count * MaxLoadDenominator / MaxLoadNumerator + 1);
        if (needed > table.size())
            rebuild(std::max(MinimumSlots, needed));
    }

    // Empties the table and hands its memory back.
    void clear() {
        table = {};
        used = 0;
    }

private:
    static constexpr std::size_t MinimumSlots = 8;
    static constexpr std::size_t MaxLoadNumerator = 3;
    static constexpr std::size_t MaxLoadDenominator = 4;

    // The top bit is always set, so that no stored hash is zero.
    static std::uint64_t storedHash(std::size_t hash) {
        return static_cast<std::uint64_t>(hash) | (std::uint64_t(1) << 63);
    }

    std::size_t mask() const { return table.size() - 1; }
    std::size_t indexOf(const Slot* slot) const {
        return static_cast<std::size_t>(slot - table.data());
    }

    // Multiplying by 2^64 / golden ratio spreads every bit of the hash over the top bits,
    // which pick the slot, so that keys whose hashes differ only in a few bits, as
    // integers hashed as themselves do, do not crowd together.
    std::size_t homeOf(std::uint64_t stored) const {
        const int bits = std::countr_zero(table.size());
        return static_cast<std::size_t>((stored * 0x9E3779B97F4A7C15u) >> (64 - bits));
    }

    // Puts the entry in the first empty slot of its run; the table has room.
    void place(const Slot& slot) {
        std::size_t at = homeOf(slot.hash);
        while (table[at].hash != 0)
            at = (at + 1) & mask();
        table[at] = slot;
    }

    void rebuild(std::size_t slotCount) {
        std::vector<Slot> old = std::exchange(table, std::vector<Slot>(slotCount));
        for (const Slot& slot : old)
            if (slot.hash != 0)
                place(slot);
    }

    std::vector<Slot> table; // empty, or a power of two of slots
    std::size_t used = 0;
};

} // namespace vude
