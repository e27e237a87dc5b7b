#include "core/ReplacementFile.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace reelmake {

namespace {

// How many names are tried before the folder is taken for one that refuses new files:
// a name is used only when nothing stands there yet.
constexpr int NameAttempts = 100;

// ".NAME.<16 random hex digits>.part" in the target's folder: hidden, and unknown to
// anyone who would plant a file or a link there beforehand. NAME is at most the first 32
// bytes of the target's name, so that a movie whose name is as long as the file system
// allows can still be made beside it.
std::string hiddenNameBeside(const std::string& target) {
    constexpr std::size_t MostNameBytes = 32;
    static std::random_device randomness;
    const std::uint64_t random = std::uint64_t{randomness()} << 32 | randomness();
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, random);
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, nameStart) + "." + target.substr(nameStart, MostNameBytes) + "." +
           digits + ".part";
}

} // namespace

ReplacementFile::~ReplacementFile() {
    discard();
}

bool ReplacementFile::create(const std::string& targetPath) {
    discard();
    struct stat existing {};
    const bool exists = ::stat(targetPath.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return false;
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string name = hiddenNameBeside(targetPath);
        const int opened =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (opened < 0 && errno == EEXIST)
            continue;
        if (opened < 0)
            return false;
        file = opened;
        temporary = name;
        target = targetPath;
        // Permissions that cannot be copied are no reason to refuse the movie: it then
        // has the usual ones.
        if (exists)
            ::fchmod(file, existing.st_mode & 07777);
        return true;
    }
    return false;
}

bool ReplacementFile::commit() {
    if (file < 0)
        return false;
    const bool synced = ::fsync(file) == 0;
    const bool closed = ::close(file) == 0;
    file = -1;
    if (!synced || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        discard();
        return false;
    }
    temporary.clear();
    return true;
}

void ReplacementFile::discard() {
    if (file >= 0)
        ::close(file);
    file = -1;
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    temporary.clear();
}

} // namespace reelmake
