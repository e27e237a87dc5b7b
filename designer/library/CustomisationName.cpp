/*
 * Vets customisation names through one silent test of the characters and two checks that show an
 * error box before they answer false.
 */
#include "library/CustomisationName.h"

#include "common/MessageBox.h"

#include <algorithm>

namespace vude {

bool canBePartOfFileName(const std::string& name) {
    // A..B is refused here, while A.B and an empty name pass the whole test.
    if (name.find("..") != std::string::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // so be refused as control characters.
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

bool acceptCustomisationName(const std::string& name) {
    if (canBePartOfFileName(name))
        return true;
    messageBox("Error: \"" + name +
                   "\" cannot name a customisation: it becomes part of a file name, so it may "
                   "hold no path separator, no \"..\" and no control character.",
               MessageError);
    return false;
}

bool acceptUnusedCustomisationName(const std::string& record, const std::string& name, bool taken) {
    if (!taken)
        return true;
    messageBox("Error: " + record + " already has the customisation " + name + ".", MessageError);
    return false;
}

} // namespace vude
