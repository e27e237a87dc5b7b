#pragma once

#include "common/IndexedList.h"

#include <string>
#include <string_view>

namespace vude {

// The object and screen lists: records in insertion order, found by identifier.
template <typename Record> class RecordList : public IndexedList<Record, std::string, &Record::id> {
public:
    // The first record with this identifier; an empty identifier finds nothing.
    Record* find(std::string_view id) { return id.empty() ? nullptr : this->lookup(id); }
    const Record* find(std::string_view id) const {
        return id.empty() ? nullptr : this->lookup(id);
    }
    bool isIdFree(std::string_view id) const { return !this->contains(id); }
};

} // namespace vude
