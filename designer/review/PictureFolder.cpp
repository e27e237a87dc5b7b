/*
 * Collects the new files and removals of one run and hands them to a FileReplacement, which
 * carries them out at commit. Files given to write are finished at once, while one from open stays
 * open for appending until then. Failures are shown to the user here, so callers need only pass
 * the result on.
 */
#include "review/PictureFolder.h"

#include "common/MessageBox.h"
#include "common/StagedFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace vude {

namespace {

constexpr const char* Unchanged = "No file of the folder has changed.";

} // namespace

PictureFolder::PictureFolder(const std::string& path)
    : folder(withFinalSeparator(path)), replacement(FileReplacement::Durability::Renamed) {}

bool PictureFolder::make() const {
    // The return value of create_directories is not used, as it is false for a folder that already
    // exists. If it sets an error, is_directory is not called and the message keeps that reason.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error))
        return true;
    messageBox("Error: Could not make the folder " + folder + ": " +
                   (error ? error.message() : std::string("it is a file")) + ".",
               MessageError);
    return false;
}

bool PictureFolder::write(const std::string& name, const QByteArray& bytes) {
    auto file = std::make_unique<StagedFile>(folder + name);
    file->append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Finished at once, so that the text is not held until the commit.
    if (!file->finish()) {
        const FileReplacement::Failure failure{"write", folder + name, std::strerror(errno), {}};
        messageBox(failure.message(Unchanged), MessageError);
        return false;
    }
    replacement.replace(std::move(file));
    return true;
}

StagedFile& PictureFolder::open(const std::string& name) {
    auto file = std::make_unique<StagedFile>(folder + name);
    // The reference is taken before the pointer is moved away; moving a unique_ptr leaves the
    // object itself where it is.
    StagedFile& opened = *file;
    replacement.replace(std::move(file));
    return opened;
}

void PictureFolder::remove(const std::string& name) {
    struct stat found {};
    // lstat does not follow links, so a symbolic link of this name is left alone, and a name that
    // does not exist is passed over without a message.
    if (::lstat((folder + name).c_str(), &found) == 0 && S_ISREG(found.st_mode))
        replacement.remove(folder + name);
}

bool PictureFolder::commit() {
    if (replacement.commit())
        return true;
    messageBox(replacement.failure()->message(Unchanged), MessageError);
    return false;
}

} // namespace vude
