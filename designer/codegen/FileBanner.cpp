/*
 * Streams four comment lines into the SourceFile the caller passes, with the version turned into
 * fixed-width hex by a small local helper.
 */
#include "codegen/FileBanner.h"

#include "codegen/SourceFile.h"
#include "common/ApplicationVersion.h"
#include "common/LongDateTime.h"
#include "common/SystemNames.h"

#include <cstdio>

namespace vude {

namespace {

// The computer name as the banner has always shown it: at most 15 characters.
constexpr std::size_t ComputerNameLength = 15;

std::string hexVersion() {
    // Eight digits and the closing null: a version of 0x1020A gives 0001020A.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(ApplicationVersion));
    return digits;
}

} // namespace

void WriteFileBanner(SourceFile& file, const std::string& path) {
    file << "// VUDE Generated File: " << path << "\n";
    file << "// AppVer " << hexVersion() << "\n";
    // Has to stay the third line written, as BannerStampLine counts on it.
    file << "// Generated: " << longDateTime(QDateTime::currentDateTime()) << " by " << loginName()
         << " on " << computerName().substr(0, ComputerNameLength) << "\n";
    file << "//\n";
}

} // namespace vude
