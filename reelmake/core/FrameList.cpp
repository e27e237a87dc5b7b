#include "core/FrameList.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <string_view>

namespace reelmake {

namespace {

// Whether `name` matches `pattern`, where "*" stands for any run of characters and "?" for
// any one. Other characters, "[" included, match only themselves, so a prefix such as
// "shot[1]" finds its frames. Greedy with one remembered "*": linear for the patterns that
// matter here and never worse than quadratic.
bool matchesWildcard(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starPattern = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::string_view::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

std::optional<FrameList> BuildFrameList(const std::string& pattern, const QString& folder,
                                        const QCollator& order) {
    struct Found {
        std::string name;
        QString text;
    };
    std::vector<Found> found;
    const QDir directory(folder);
    for (const QString& entry : directory.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        std::string name = QFile::encodeName(entry).toStdString();
        if (matchesWildcard(name, pattern))
            found.push_back({std::move(name), entry});
    }
    if (found.empty())
        return std::nullopt;
    // Byte order first, so that names the locale takes as equal keep one order everywhere.
    std::sort(found.begin(), found.end(),
              [](const Found& left, const Found& right) { return left.name < right.name; });
    std::stable_sort(found.begin(), found.end(), [&order](const Found& left, const Found& right) {
        return order.compare(left.text, right.text) < 0;
    });
    FrameList frames;
    frames.names.reserve(found.size());
    for (Found& file : found)
        frames.names.push_back(std::move(file.name));
    return frames;
}

} // namespace reelmake
