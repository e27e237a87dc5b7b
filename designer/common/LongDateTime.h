#pragma once

#include <QDateTime>
#include <QLocale>
#include <string>

namespace vude {

// A date and time as "Sunday, December 6, 2026, 05:15:22": in English and with the 24-hour
// clock whatever the user's locale, so that generated files read alike everywhere.
inline std::string longDateTime(const QDateTime& time) {
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time, QStringLiteral("dddd, MMMM d, yyyy, HH:mm:ss"))
        .toStdString();
}

} // namespace vude
