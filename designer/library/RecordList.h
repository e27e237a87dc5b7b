#pragma once

#include "common/IndexedList.h"

#include <string>

namespace vude {

// The object and screen lists: records in insertion order, found by identifier.
template <typename Record> class RecordList : public IndexedList<Record, std::string, &Record::id> {
public:
    // The first record with this identifier; an empty identifier finds nothing.
    Record* find(const std::string& id) const { return id.empty() ? nullptr : this->lookup(id); }
    bool isIdFree(const std::string& id) const { return !this->contains(id); }
};

} // namespace vude
