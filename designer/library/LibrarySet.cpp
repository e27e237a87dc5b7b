#include "library/LibrarySet.h"

#include <algorithm>

namespace vude {

namespace {

bool isIdentifierCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':';
}

} // namespace

void LibrarySet::setIcons(IconCatalog* catalog) {
    iconCatalog = catalog ? catalog : &noIcons;
}

bool LibrarySet::isNewIdAcceptable(const std::string& id) const {
    if (id.empty() || id == "DEFAULT_ID")
        return false;
    if (!std::all_of(id.begin(), id.end(), isIdentifierCharacter))
        return false;
    if (id.front() >= '0' && id.front() <= '9')
        return false;
    return objects.isIdFree(id) && events.isNameFree(id) && !icons().hasIcon(id) &&
           screens.isIdFree(id);
}

} // namespace vude
