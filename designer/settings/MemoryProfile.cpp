/*
 * Keeps settings in a map from section and key to either a number or a text. Both write methods go
 * through the private write, which checks the refused names before storing, and the read methods
 * fall back to the default when the value is absent or of the other type.
 */
#include "settings/MemoryProfile.h"

namespace vude {

int MemoryProfile::readInt(const std::string& section, const std::string& key,
                           int defaultValue) const {
    const auto found = values.find({section, key});
    if (found == values.end())
        return defaultValue;
    // No conversion is made: after writeString stores "5", readInt still returns the default.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

std::string MemoryProfile::readString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) const {
    const auto found = values.find({section, key});
    if (found == values.end())
        return defaultValue;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

bool MemoryProfile::writeInt(const std::string& section, const std::string& key, int value) {
    return write(section, key, value);
}

bool MemoryProfile::writeString(const std::string& section, const std::string& key,
                                const std::string& value) {
    return write(section, key, value);
}

// A value stored earlier stays and can still be read.
void MemoryProfile::refuseWrite(const std::string& section, const std::string& key) {
    refused.insert({section, key});
}

bool MemoryProfile::contains(const std::string& section, const std::string& key) const {
    return values.count({section, key}) != 0;
}

bool MemoryProfile::write(const std::string& section, const std::string& key, Value value) {
    if (refused.count({section, key}) != 0)
        return false;
    // Replaces an earlier value of either type.
    values[{section, key}] = std::move(value);
    return true;
}

} // namespace vude
