#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vude {

// A set of names kept as one bit per hash, in a table small enough to stay in the cache:
// a name that was never added is nearly always answered "no" at once, where a look-up in
// a library's index would wait for memory; a "maybe" is for the index to settle. About
// one name in sixteen not added is answered "maybe".
class NameFilter {
public:
    // Makes room for `count` names; the names added so far are forgotten.
    void reserve(std::size_t count) {
        words.assign(std::bit_ceil(std::max<std::size_t>(count / 4, 1)), 0);
    }

    static std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

    void add(std::size_t hash) { words[wordOf(hash)] |= bitOf(hash); }
    bool mayHold(std::size_t hash) const { return (words[wordOf(hash)] & bitOf(hash)) != 0; }

private:
    std::size_t wordOf(std::size_t hash) const { return (hash >> 6) & (words.size() - 1); }
    static std::uint64_t bitOf(std::size_t hash) { return std::uint64_t(1) << (hash & 63); }

    std::vector<std::uint64_t> words{0};
};

} // namespace vude
