#pragma once

#include "common/FileReplacement.h"

#include <QByteArray>
#include <memory>
#include <string>

namespace vude {

class StagedFile;

// `path`, a folder's, with its final separator.
inline std::string withFinalSeparator(const std::string& path) {
    return path.empty() || path.ends_with('/') ? path : path + '/';
}

// The files that one run writes into a folder of pictures, replaced as one set: each new
// file is written when it is made, to a temporary file beside its name, so that the run
// holds one picture at a time; commit then puts them all in place, or none. The pictures
// are made again from the libraries at any time, so nothing waits for the disk.
class PictureFolder {
public:
    // `path` names the folder, with or without its final separator.
    explicit PictureFolder(const std::string& path);

    const std::string& path() const { return folder; } // with its final separator

    // Makes the folder, and the folders it is in, when it does not exist; false, after a
    // message, when it cannot be made or is no folder.
    bool make() const;

    // Writes `bytes` as the new file `name`; false, after a message, when it could not be
    // written, and nothing of the folder has changed.
    bool write(const std::string& name, const QByteArray& bytes);
    // A new file `name` whose text is appended while the run goes on, written at commit.
    StagedFile& open(const std::string& name);
    // Removes the file `name` at commit, when it is a regular file.
    void remove(const std::string& name);

    // Puts every new file in place and removes the files asked for; false, after a
    // message, when a step failed, and nothing has changed.
    bool commit();

private:
    std::string folder;
    FileReplacement replacement;
};

} // namespace vude
