#pragma once

#include <string>

namespace vude {

class SourceFile;

// Writes the four lines that head every generated file: the file's path, the version,
// when, by whom and on which computer it was generated, and an empty comment. The time
// is taken afresh for each file.
void WriteFileBanner(SourceFile& file, const std::string& path);

// The banner lines that say when, by whom and where a file was generated: the third line
// (1-based) of every generated file. Comparisons of generated files leave it out.
constexpr int BannerStampLine = 3;

} // namespace vude
