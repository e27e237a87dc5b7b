/*
 * Checks the length of a typed identifier and reports a refusal through messageBox before
 * returning.
 */
#include "common/TypedIdentifier.h"

#include "common/MessageBox.h"

#include <string>

namespace vude {

bool acceptTypedIdentifierLength(std::string_view id) {
    // The limit itself passes: 255 bytes are accepted, 256 are refused.
    if (id.size() <= LongestTypedIdentifier)
        return true;
    messageBox("Error: An identifier may have at most " + std::to_string(LongestTypedIdentifier) +
                   " characters; this one has " + std::to_string(id.size()) + ".",
               MessageError);
    return false;
}

} // namespace vude
