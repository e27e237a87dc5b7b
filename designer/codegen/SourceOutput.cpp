#include "codegen/SourceOutput.h"

#include "common/FileFingerprint.h"
#include "common/HiddenNames.h"
#include "common/StagedFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vude {

namespace {

class StagedText : public SourceOutput::File {
public:
    explicit StagedText(StagedFile& file) : file(file) {}

    void write(std::string_view bytes) override { file.append(bytes); }
    bool finish() override { return file.finish(); }

private:
    StagedFile& file;
};

// An open folder, which can be locked for as long as it stays open.
class OpenFolder {
public:
    explicit OpenFolder(const std::string& folder)
        : descriptor(
              ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenFolder() {
        if (descriptor >= 0)
            ::close(descriptor); // which lets a lock go
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // Which folder this is, whatever its path was; none when it could not be opened.
    std::optional<FileId> id() const {
        struct stat status {};
        if (descriptor < 0 || ::fstat(descriptor, &status) != 0)
            return std::nullopt;
        return FileId::of(status);
    }

    void lock() { ::flock(descriptor, LOCK_EX); }

private:
    int descriptor;
};

} // namespace

// The headers are made again from the libraries at any time, so a power cut that loses
// them loses nothing: they are renamed into place without waiting for the disk.
DiskOutput::DiskOutput() : replacement(FileReplacement::Durability::Renamed) {}

DiskOutput::~DiskOutput() = default;

std::unique_ptr<SourceOutput::File> DiskOutput::open(const std::string& path) {
    files.push_back(std::make_unique<StagedFile>(replacedFile(path)));
    return std::make_unique<StagedText>(*files.back());
}

bool DiskOutput::commit() {
    // Two runs into one folder (two build jobs, say) put their sets in place one after the
    // other, so that the headers there are all of one run. Each folder is locked once,
    // however it is spelled, and all in one order, so that two runs never wait for each
    // other's second folder.
    std::map<FileId, std::unique_ptr<OpenFolder>> folders;
    for (const std::unique_ptr<StagedFile>& file : files) {
        auto folder =
            std::make_unique<OpenFolder>(file->target().substr(0, nameStartOf(file->target())));
        if (const auto id = folder->id())
            folders.try_emplace(*id, std::move(folder));
    }
    for (auto& [id, folder] : folders)
        folder->lock();

    for (std::unique_ptr<StagedFile>& file : files)
        replacement.replace(std::move(file));
    files.clear();
    return replacement.commit();
}

std::string replacedFile(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

} // namespace vude
