#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vude {

// A group of the library browser: a name and the patterns whose occurrence in an
// identifier puts the entry into the group.
struct LibraryGroup {
    std::string name;
    std::vector<std::string> patterns; // upper-cased, in file order; may be empty
};

// Reads the group file "vude_grp.dat" of the library folder `folder` (which ends with its
// separator): one group per line, its name and then its patterns, separated by blanks or
// tabs. No groups when the file is missing or cannot be read.
std::vector<LibraryGroup> loadLibraryGroups(const std::string& folder);

// Finds the group of an identifier: the group with the pattern that occurs earliest in it
// (case-sensitive), the group defined first when patterns of several groups occur at the
// same position. Each position of the identifier is tried against the patterns that start
// with its byte only, so a library of many entries and groups is grouped in linear time.
class GroupMatcher {
public:
    static constexpr int NoGroup = -1;

    explicit GroupMatcher(const std::vector<LibraryGroup>& groups);

    // The index of the identifier's group in the groups given, or NoGroup.
    int groupOf(std::string_view id) const;

private:
    struct Pattern {
        std::string_view text;
        int group;
    };
    std::vector<Pattern> byFirstByte[256]; // each in group order
};

} // namespace vude
