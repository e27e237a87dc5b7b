/*
 * Gathers what a recovery copy was made from and turns it into text and back. recoveryInfoOf takes
 * the values from the libraries, recoveryInfoText writes them as lines of words parted by single
 * spaces, and parseRecoveryInfo takes those lines apart again with the parse helpers, which return
 * false on a malformed word. One line that does not parse rejects the whole text, so a damaged
 * line never yields partly filled info.
 */
#include "recovery/RecoveryInfo.h"

#include "library/LibrarySet.h"

#include <QByteArray>
#include <QDateTime>
#include <charconv>
#include <vector>

namespace vude {

namespace {

constexpr std::string_view FirstLine = "vude recovery copy 1";

// Percent-encoding also hides spaces, which wordsOf splits on: "My Libs" becomes "My%20Libs" and
// stays one word.
std::string encoded(const std::string& text) {
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

std::string decoded(std::string_view text) {
    return QByteArray::fromPercentEncoding(QByteArray(text.data(), qsizetype(text.size())))
        .toStdString();
}

// The words are views into the caller's text and must not outlive it. Two spaces in a row give an
// empty word between them, while a single trailing space adds none.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t end = line.find(' ');
        words.push_back(line.substr(0, end));
        line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    }
    return words;
}

// The number must fill the whole word: "12x" stops at the x and is refused, as are an empty word
// and a value too large for Number.
template <typename Number> bool parseNumber(std::string_view word, Number& number) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc() && end == word.data() + word.size();
}

bool parseFlag(std::string_view word, bool& flag) {
    if (word != "0" && word != "1")
        return false;
    flag = word == "1";
    return true;
}

bool parseFile(const std::vector<std::string_view>& words, RecoveryInfo& info) {
    FileFingerprint fingerprint;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    // The count is checked first because the words are indexed right after it; the key itself is
    // word 0, so the values run from 1 to 6.
    if (words.size() != 7 || !parseNumber(words[1], fingerprint.file.device) ||
        !parseNumber(words[2], fingerprint.file.inode) ||
        !parseNumber(words[3], fingerprint.size) || !parseNumber(words[4], seconds) ||
        !parseNumber(words[5], nanoseconds))
        return false;
    fingerprint.modified.tv_sec = static_cast<time_t>(seconds);
    fingerprint.modified.tv_nsec = static_cast<long>(nanoseconds);
    const std::string name = decoded(words[6]);
    // emplace does not replace an entry, so a second line for the same name returns false and the
    // whole text is refused.
    return !name.empty() && info.originalFiles.emplace(name, fingerprint).second;
}

} // namespace

RecoveryInfo recoveryInfoOf(const LibrarySet& libraries) {
    RecoveryInfo info;
    info.libraryFolder = libraries.settings.getString(Setting::LibPath);
    info.writtenAt = QDateTime::currentSecsSinceEpoch();
    info.format = libraries.screenFileFormat();
    // The fingerprints are taken only if they belong to the folder now set. After LibPath has
    // changed they describe files elsewhere, and originalFiles stays empty.
    if (libraries.libraryFilesFolder == info.libraryFolder)
        info.originalFiles = libraries.libraryFiles;
    return info;
}

std::string recoveryInfoText(const RecoveryInfo& info) {
    std::string text(FirstLine);
    text += "\nfolder " + encoded(info.libraryFolder);
    text += "\nwritten " + std::to_string(info.writtenAt);
    text += "\nformat " + std::to_string(int(info.format.newFormatOnSave)) + ' ' +
            std::to_string(int(info.format.knownNewFormat));
    for (const auto& [name, fingerprint] : info.originalFiles)
        text += "\nfile " + std::to_string(fingerprint.file.device) + ' ' +
                std::to_string(fingerprint.file.inode) + ' ' + std::to_string(fingerprint.size) +
                ' ' + std::to_string(std::int64_t(fingerprint.modified.tv_sec)) + ' ' +
                std::to_string(std::int64_t(fingerprint.modified.tv_nsec)) + ' ' + encoded(name);
    // The closing newline matters: parseRecoveryInfo takes a last line without one as cut short.
    return text + '\n';
}

std::optional<RecoveryInfo> parseRecoveryInfo(std::string_view text) {
    RecoveryInfo info;
    bool first = true;
    bool hasFolder = false;
    bool hasTime = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt; // cut short
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (std::exchange(first, false)) {
            if (line != FirstLine)
                return std::nullopt;
            continue;
        }
        const std::vector<std::string_view> words = wordsOf(line);
        const std::string_view key = words.empty() ? std::string_view() : words.front();
        bool parsed = false;
        // An empty folder is written as "folder " and splits into one word, so it fails the count
        // here.
        if (key == "folder" && words.size() == 2) {
            info.libraryFolder = decoded(words[1]);
            parsed = hasFolder = !info.libraryFolder.empty();
        } else if (key == "written" && words.size() == 2) {
            parsed = hasTime = parseNumber(words[1], info.writtenAt);
        } else if (key == "format" && words.size() == 3) {
            parsed = parseFlag(words[1], info.format.newFormatOnSave) &&
                     parseFlag(words[2], info.format.knownNewFormat);
        } else if (key == "file") {
            parsed = parseFile(words, info);
        }
        // An unknown key ends here too, since no branch set `parsed`.
        if (!parsed)
            return std::nullopt;
    }
    // `first` is still true only when the text was empty.
    if (first || !hasFolder || !hasTime)
        return std::nullopt;
    return info;
}

} // namespace vude
