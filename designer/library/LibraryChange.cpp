/*
 * Tells whether an identifier is in any of an edit's three lists, searching each in turn.
 */
#include "library/LibraryChange.h"

#include <algorithm>

namespace vude {

bool RecordChanges::concerns(const std::string& id) const {
    for (const auto* ids : {&changed, &added, &removed})
        if (std::find(ids->begin(), ids->end(), id) != ids->end())
            return true;
    return false;
}

} // namespace vude
