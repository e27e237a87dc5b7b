#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace vude::test {

// A folder whose name holds a byte that is not UTF-8 (Latin-1 "café"), made in `parent`
// (which ends with its separator) and removed with everything in it when the object goes.
// QTemporaryDir cannot remove it: Qt takes the names it lists through UTF-8.
class NonUtf8Folder {
public:
    explicit NonUtf8Folder(const std::string& parent) : folder(parent + "caf\xE9/") {
        std::filesystem::create_directory(folder);
    }
    ~NonUtf8Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    NonUtf8Folder(const NonUtf8Folder&) = delete;
    NonUtf8Folder& operator=(const NonUtf8Folder&) = delete;

    // The folder's path with its final separator.
    const std::string& path() const { return folder; }

private:
    std::string folder;
};

} // namespace vude::test
