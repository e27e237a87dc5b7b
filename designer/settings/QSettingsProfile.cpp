#include "settings/QSettingsProfile.h"

namespace vude {

namespace {

// QSettings reads a backslash as a group separator, so "Settings\Libraries" + "LibPath"
// becomes the nested key "Settings/Libraries/LibPath".
QString settingsKey(const std::string& section, const std::string& key) {
    return QString::fromUtf8(section).replace(QLatin1Char('\\'), QLatin1Char('/')) +
           QLatin1Char('/') + QString::fromUtf8(key);
}

} // namespace

QSettingsProfile::QSettingsProfile()
    : settings(QStringLiteral("Korvane"), QStringLiteral("Vude")) {}

QSettingsProfile::QSettingsProfile(const QString& iniFile)
    : settings(iniFile, QSettings::IniFormat) {}

int QSettingsProfile::readInt(const std::string& section, const std::string& key,
                              int defaultValue) const {
    bool isNumber = false;
    const int value = settings.value(settingsKey(section, key)).toInt(&isNumber);
    return isNumber ? value : defaultValue;
}

// Values are stored as UTF-8 text: most string settings are folder paths, which the
// file system takes as UTF-8.
std::string QSettingsProfile::readString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) const {
    const QVariant value = settings.value(settingsKey(section, key));
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

bool QSettingsProfile::writeInt(const std::string& section, const std::string& key, int value) {
    return write(section, key, value);
}

bool QSettingsProfile::writeString(const std::string& section, const std::string& key,
                                   const std::string& value) {
    return write(section, key, QString::fromStdString(value));
}

bool QSettingsProfile::write(const std::string& section, const std::string& key,
                             const QVariant& value) {
    if (!settings.isWritable())
        return false;
    settings.setValue(settingsKey(section, key), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace vude
