#include "library/LibraryGroups.h"

#include "common/AsciiCase.h"
#include "common/LibraryStream.h"
#include "common/TokenStack.h"

namespace vude {

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string> tokensOf(std::string_view line) {
    std::vector<std::string> tokens;
    std::size_t position = 0;
    while (position < line.size()) {
        while (position < line.size() && isSeparator(line[position]))
            ++position;
        const std::size_t start = position;
        while (position < line.size() && !isSeparator(line[position]))
            ++position;
        if (position > start)
            tokens.emplace_back(line.substr(start, position - start));
    }
    return tokens;
}

} // namespace

std::vector<LibraryGroup> loadLibraryGroups(const std::string& folder) {
    std::vector<LibraryGroup> groups;
    LibraryStream file(folder + "vude_grp.dat");
    if (!file.isOpen())
        return groups;
    for (std::string_view line = file.readLineView(); !line.empty(); line = file.readLineView()) {
        std::vector<std::string> tokens = tokensOf(line);
        if (tokens.empty())
            continue;
        LibraryGroup group{std::move(tokens.front()), {}};
        // The patterns go through a last-in first-out store and come back reversed, so
        // each is put back at its place from the end to keep the file's order.
        TokenStack stack;
        for (std::size_t token = 1; token < tokens.size(); ++token)
            stack.push(std::move(tokens[token]));
        group.patterns.resize(static_cast<std::size_t>(stack.length()));
        for (std::size_t place = group.patterns.size(); place-- > 0;) {
            group.patterns[place] = upperCase(stack.pop());
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

GroupMatcher::GroupMatcher(const std::vector<LibraryGroup>& groups) {
    for (std::size_t group = 0; group < groups.size(); ++group)
        for (const std::string& pattern : groups[group].patterns)
            if (!pattern.empty())
                byFirstByte[static_cast<unsigned char>(pattern.front())].push_back(
                    {pattern, static_cast<int>(group)});
}

int GroupMatcher::groupOf(std::string_view id) const {
    for (std::size_t position = 0; position < id.size(); ++position) {
        const std::string_view rest = id.substr(position);
        // Every pattern that occurs here starts with this byte; the first in group order
        // belongs to the group defined first.
        for (const Pattern& pattern : byFirstByte[static_cast<unsigned char>(rest.front())])
            if (rest.starts_with(pattern.text))
                return pattern.group;
    }
    return NoGroup;
}

} // namespace vude
