#pragma once

#include "settings/Profile.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>

namespace vude {

// A profile held in memory: the profile of the tests, and of `vudegen --no-profile`,
// which must start from the defaults and leave the user's profile alone.
class MemoryProfile : public Profile {
public:
    int readInt(const std::string& section, const std::string& key,
                int defaultValue) const override;
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override;
    bool writeInt(const std::string& section, const std::string& key, int value) override;
    bool writeString(const std::string& section, const std::string& key,
                     const std::string& value) override;

    // From now on every write of this value fails and stores nothing.
    void refuseWrite(const std::string& section, const std::string& key);

    bool contains(const std::string& section, const std::string& key) const;

private:
    using Name = std::pair<std::string, std::string>;
    using Value = std::variant<int, std::string>;

    bool write(const std::string& section, const std::string& key, Value value);

    std::map<Name, Value> values;
    std::set<Name> refused;
};

} // namespace vude
