#include "core/FrameList.h"

#include <QFile>
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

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

std::optional<FrameList> BuildFrameList(const std::string& pattern, const std::string& folder,
                                        const QCollator& order) {
    struct Found {
        std::string name;
        QString text;
    };
    std::vector<Found> found;
    // The folder is listed by its bytes and the names kept as bytes: a QDir would take both
    // through UTF-8, which loses the bytes of a name that is not UTF-8. Only the order
    // goes by the names as text.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code kindError;
        if (!entry->is_regular_file(kindError))
            continue;
        std::string name = entry->path().filename().string();
        if (matchesWildcard(name, pattern)) {
            QString text = QFile::decodeName(name.c_str());
            found.push_back({std::move(name), std::move(text)});
        }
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
