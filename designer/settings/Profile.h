#pragma once

#include <string>

namespace vude {

// The per-user profile that keeps the designer's settings between runs. Sections carry
// their backslash as part of the name ("Settings\Libraries").
class Profile {
public:
    virtual ~Profile() = default;

    // Return the stored value, or `defaultValue` when none is stored or the profile
    // cannot be read.
    virtual int readInt(const std::string& section, const std::string& key,
                        int defaultValue) const = 0;
    virtual std::string readString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) const = 0;

    // Return true when the value was stored.
    virtual bool writeInt(const std::string& section, const std::string& key, int value) = 0;
    virtual bool writeString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};

} // namespace vude
