#include "library/LibrarySet.h"

#include "common/MessageBox.h"
#include "common/WaitCursor.h"
#include "library/CustomFileTable.h"
#include "library/ObjectLibraryFile.h"
#include "library/ScreenLibraryFile.h"

#include <algorithm>

namespace vude {

namespace {

bool isIdentifierCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':';
}

} // namespace

void LibrarySet::loadIcons() {
    icons.Load(settings.getString(Setting::IcoPath));
    const int target = settings.getInt(Setting::MatchTarget);
    icons.matchMode = target == 1 || target == 2 ? target : 0;
}

bool LibrarySet::isNewIdAcceptable(const std::string& id) const {
    if (id.empty() || id == "DEFAULT_ID")
        return false;
    if (!std::all_of(id.begin(), id.end(), isIdentifierCharacter))
        return false;
    if (id.front() >= '0' && id.front() <= '9')
        return false;
    return objects.isIdFree(id) && events.isNameFree(id) && icons.IsMissing(id) &&
           screens.isIdFree(id);
}

void LibrarySet::loadLibraries() {
    duplicatesFound = false;
    readObjectEventLibrary(*this);
    readScreenLibrary(*this);
    modified = false;
    if (duplicatesFound) {
        messageBox("WARNING: Duplicate objects have been detected and removed.", MessagePlain);
        markModified();
    }
}

bool LibrarySet::saveLibraries() {
    if (!modified)
        return true;
    WaitCursor wait;
    CustomFileTable files(settings.getString(Setting::LibPath));
    if (!writeObjectEventLibrary(*this, files) || !writeScreenLibrary(*this, files) ||
        !files.commit()) {
        messageBox(files.error(), MessageError);
        return false;
    }
    if (newFormatOnSave)
        screenFileNewFormat = true;
    modified = false;
    return true;
}

} // namespace vude
