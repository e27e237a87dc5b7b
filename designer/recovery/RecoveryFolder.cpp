#include "recovery/RecoveryFolder.h"

#include "common/FileSearch.h"
#include "library/LibrarySet.h"
#include "library/ObjectLibraryFile.h"
#include "library/ScreenLibraryFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

namespace vude {

namespace {

constexpr const char* InfoFileName = "recovery.txt";

// Readable letters of the library folder's last name, at most 40 of them.
std::string readablePart(const std::string& libraryFolder) {
    std::string name = std::filesystem::path(libraryFolder).parent_path().filename().string();
    std::string readable;
    for (const char c : name)
        if (readable.size() < 40)
            readable +=
                std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return readable.empty() ? std::string("library") : readable;
}

std::string hashPart(const std::string& libraryFolder) {
    return QCryptographicHash::hash(QByteArray::fromStdString(libraryFolder),
                                    QCryptographicHash::Sha256)
        .toHex()
        .left(16)
        .toStdString();
}

std::string failure(const std::string& what, const std::string& path, const std::error_code& code) {
    return "Could not " + what + " " + path + ": " + code.message() + ".";
}

// Removes `folder` and everything in it: it is the designer's own.
bool removeFolder(const std::string& folder, std::string& error) {
    std::error_code code;
    std::filesystem::remove_all(folder, code);
    if (code)
        error = failure("remove", folder, code);
    return !code;
}

} // namespace

RecoveryFolder::RecoveryFolder(const std::string& root, const std::string& libraryFolder)
    : library(libraryFolder),
      base(root + readablePart(libraryFolder) + "-" + hashPart(libraryFolder)), copy(base + "/"),
      declined(base + ".declined/"), lock(base + ".lock") {}

bool RecoveryFolder::hasCopy() const {
    std::error_code code;
    return std::filesystem::exists(copy + InfoFileName, code);
}

std::optional<RecoveryInfo> RecoveryFolder::info() const {
    QFile file(QString::fromStdString(copy + InfoFileName));
    constexpr qint64 MostInfoBytes = 1 << 20;
    if (!file.open(QIODevice::ReadOnly) || file.size() > MostInfoBytes)
        return std::nullopt;
    const QByteArray text = file.readAll();
    std::optional<RecoveryInfo> info =
        parseRecoveryInfo(std::string_view(text.constData(), std::size_t(text.size())));
    return info && info->libraryFolder == library ? info : std::nullopt;
}

std::optional<CustomFileTable> RecoveryFolder::newFiles(std::string& error) const {
    std::error_code code;
    std::filesystem::create_directories(copy, code);
    if (code) {
        error = failure("create", copy, code);
        return std::nullopt;
    }
    // The copy before may hold customisation files that this one has no records for.
    std::set<std::string> earlierFiles;
    for (const char* base : {"vude_lib", "vude_scr"})
        for (const std::string& path : fileSetPaths(copy, base))
            earlierFiles.insert(path.substr(copy.size()));
    // The text is held until the files are put in place: while the records are read, the
    // designer may be waiting for the reading to end, and must not wait for the disk.
    return CustomFileTable(copy, std::move(earlierFiles), StagedFile::Buffering::UntilFinished);
}

bool RecoveryFolder::compose(CustomFileTable& files, const LibrarySet& libraries,
                             const RecoveryInfo& info, const WriteStop& stop,
                             std::string& error) const {
    // Always in the new format, which keeps every item's place as it is; the info keeps
    // the format the next save writes.
    if (!writeObjectEventLibrary(libraries, files, stop) ||
        !writeScreenLibrary(libraries, true, files, stop)) {
        error = files.error();
        return false;
    }
    files.openFile(InfoFileName)->append(recoveryInfoText(info));
    return true;
}

bool RecoveryFolder::place(CustomFileTable& files, std::string& error) const {
    if (!files.commit("The recovery copy was not written.")) {
        error = files.error();
        return false;
    }
    return removeFolder(declined, error);
}

bool RecoveryFolder::remove(std::string& error) const {
    return removeFolder(copy, error);
}

bool RecoveryFolder::decline(std::string& error) const {
    return removeFolder(declined, error) && moveTo(declined, error);
}

std::string RecoveryFolder::keptFolder(std::int64_t writtenAt) const {
    return base + ".kept-" + std::to_string(writtenAt) + "/";
}

bool RecoveryFolder::moveTo(const std::string& folder, std::string& error) const {
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(copy).parent_path(),
                            std::filesystem::path(folder).parent_path(), code);
    if (code)
        error = failure("move aside", copy, code);
    return !code;
}

} // namespace vude
