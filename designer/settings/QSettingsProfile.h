#pragma once

#include "settings/Profile.h"

#include <QSettings>

namespace vude {

// The user's profile, kept by QSettings under organisation "Korvane" and application
// "Vude". Both the designer and vudegen read it, so it lives in the core.
class QSettingsProfile : public Profile {
public:
    QSettingsProfile();
    // A profile kept in the given INI file, for tests of the real storage.
    explicit QSettingsProfile(const QString& iniFile);

    int readInt(const std::string& section, const std::string& key,
                int defaultValue) const override;
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override;
    bool writeInt(const std::string& section, const std::string& key, int value) override;
    bool writeString(const std::string& section, const std::string& key,
                     const std::string& value) override;

private:
    bool write(const std::string& section, const std::string& key, const QVariant& value);

    mutable QSettings settings;
};

} // namespace vude
