#pragma once

#include <QFile>
#include <string>

namespace vude {

// Opens `file` for reading on the file at `path`, named by the path's bytes as they stand: a
// QFile named by a QString would pass the name through UTF-8, which loses every byte of a
// name that is not UTF-8. False, with errno set, when the file cannot be opened.
bool openForReading(QFile& file, const std::string& path);

} // namespace vude
