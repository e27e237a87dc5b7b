#pragma once

#include <cstddef>
#include <iterator>

namespace vude {

// Walks a container of std::unique_ptr<Record> (a list or a vector), giving references to
// the records themselves, so that callers never see how a list owns them.
template <typename Base> class OwnedIterator {
public:
    using Record = typename std::iterator_traits<Base>::value_type::element_type;
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = Record;
    using difference_type = std::ptrdiff_t;
    using pointer = Record*;
    using reference = Record&;

    OwnedIterator() = default;
    explicit OwnedIterator(Base at) : at(at) {}

    Record& operator*() const { return **at; }
    Record* operator->() const { return at->get(); }
    OwnedIterator& operator++() {
        ++at;
        return *this;
    }
    OwnedIterator operator++(int) { return OwnedIterator(at++); }
    OwnedIterator& operator--() {
        --at;
        return *this;
    }
    OwnedIterator operator--(int) { return OwnedIterator(at--); }
    bool operator==(const OwnedIterator&) const = default;

    // The position in the owning container.
    Base base() const { return at; }

private:
    Base at;
};

} // namespace vude
