#include "common/SystemNames.h"

#include <QString>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace vude {

std::string loginName() {
    // The account database rather than $USER: the name must not change with the
    // environment a build script happens to set. Asked once: a save stamps many records.
    static const std::string name = [] {
        const passwd* entry = getpwuid(geteuid());
        return entry && entry->pw_name ? std::string(entry->pw_name).substr(0, 256) : std::string();
    }();
    return name;
}

std::string computerName() {
    return QSysInfo::machineHostName().toStdString();
}

} // namespace vude
