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

// Values are stored as UTF-8 text, readable in the profile's file. A value whose bytes are
// not UTF-8 (a folder named in another encoding) is stored as a byte array instead, since
// text would lose those bytes; either kind reads back as the bytes written.
std::string QSettingsProfile::readString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) const {
    const QVariant value = settings.value(settingsKey(section, key));
    return value.isValid() ? value.toByteArray().toStdString() : defaultValue;
}

bool QSettingsProfile::writeInt(const std::string& section, const std::string& key, int value) {
    return write(section, key, value);
}

bool QSettingsProfile::writeString(const std::string& section, const std::string& key,
                                   const std::string& value) {
    const QByteArray bytes = QByteArray::fromStdString(value);
    const QString text = QString::fromUtf8(bytes);
    return write(section, key, text.toUtf8() == bytes ? QVariant(text) : QVariant(bytes));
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
