#include "common/SystemNames.h"

#include <QString>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace vude {

std::string loginName() {
    // The account database rather than $USER: the name must not change with the
    // environment a build script happens to set.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return entry->pw_name;
    return {};
}

std::string computerName() {
    return QSysInfo::machineHostName().toStdString();
}

} // namespace vude
