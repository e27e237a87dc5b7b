/*
 * Loads the icon catalogue from a main file and its set files, and reads the icons' bitmaps on
 * demand. Bitmaps go through one map keyed by path and match mode, from which the icons take their
 * copies. A reading pass keeps that map alive across loads and marks each loaded icon with the
 * pass number, so repeated requests can be skipped; when the outermost pass ends, the map and the
 * icons' bitmaps are dropped.
 */
#include "icons/IconLibrary.h"

#include "common/AsciiCase.h"
#include "common/FileSearch.h"
#include "common/LibraryStream.h"
#include "icons/IconFileReader.h"
#include "icons/TargetMatching.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace vude {

namespace {

// Creates the file empty, never replacing or emptying one that is there already.
bool createEmptyFile(const std::string& path) {
    // O_EXCL makes the open fail if the file has appeared since it was found missing, so its
    // content is kept.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return descriptor >= 0 && ::close(descriptor) == 0;
}

} // namespace

bool IconLibrary::Load(const std::string& folder, const std::string& base,
                       MissingFile missingFile) {
    unreadFiles.clear();
    const std::string mainPath = folder + base + ".dat";
    LibraryStream mainFile(mainPath);
    if (mainFile.failure()) {
        unreadFiles.push_back(*mainFile.failure());
        return false;
    }
    // A new icon folder starts with an empty library.
    if (mainFile.isMissing() && missingFile == MissingFile::Create && !createEmptyFile(mainPath))
        return false;

    // The old library is dropped only here, after the returns that must leave it as it was.
    clear();
    readIconFile(*this, mainFile);
    if (groups.count() == 0)
        groups.append("GENERAL");
    if (mainFile.failure()) {
        unreadFiles.push_back(*mainFile.failure());
        return false;
    }

    // Set files come after the main file because their entries are attached to icons already in
    // the library.
    for (const NamedFile& file : findNamedFiles(folder, base)) {
        iconSets.append(file.name);
        LibraryStream setFile(file.path);
        readIconSetFile(*this, setFile, upperCase(file.name));
        if (setFile.failure())
            unreadFiles.push_back(*setFile.failure());
    }
    return unreadFiles.empty();
}

int IconLibrary::CountIcons(const std::optional<std::string>& group) const {
    if (!group)
        return entries.count();
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(),
                      [&](const IconEntry& icon) { return icon.group == *group; }));
}

void IconLibrary::LoadIconBitmaps(IconEntry& icon, const std::string& setName, int mode) {
    // Pass 0 is excluded because icons loaded outside a pass also carry 0, and they must be read
    // afresh.
    if (currentPass != 0 && icon.loadedPass == currentPass && icon.loadedSet == setName &&
        icon.loadedMode == mode)
        return;
    std::string displayPath = icon.setBitmaps.textOf(setName);
    if (displayPath.empty())
        displayPath = icon.bitmapPath;
    // Copies of a bitmap share its pixels.
    icon.bitmap = bitmapOf({icon.bitmapPath, 0});
    // In mode 1, an icon without a bitmap for the set asks for its default path twice, under modes
    // 0 and 1.
    icon.displayBitmap = bitmapOf({std::move(displayPath), mode});
    // An icon loaded again in the same pass, say for another set, is already in passIcons and is
    // not listed twice.
    if (currentPass == 0)
        bitmapsRead.clear(); // outside a pass every load reads the files
    else if (icon.loadedPass != currentPass)
        passIcons.push_back(&icon);
    icon.loadedPass = currentPass;
    icon.loadedSet = setName;
    icon.loadedMode = mode;
}

// The reference points into the map and stays valid while others are inserted, until bitmapsRead
// is cleared.
const kxDIB& IconLibrary::bitmapOf(const BitmapOf& wanted) {
    if (const auto found = bitmapsRead.find(wanted); found != bitmapsRead.end())
        return found->second;
    kxDIB read;
    read.ReadBMP(wanted.path);
    // The file as read is also the default bitmap of the icons that show it, unless the
    // pass read it before.
    const kxDIB& asRead = bitmapsRead.try_emplace({wanted.path, 0}, read).first->second;
    if (wanted.mode == 0)
        return asRead;
    if (wanted.mode == 1)
        read.MatchBMP(MatchGrey);
    else if (wanted.mode == 2)
        read.MatchBMP(Match15Bit);
    return bitmapsRead.emplace(wanted, std::move(read)).first->second;
}

// The icons keep their old loadedPass; the next pass gets a new number, so it does not match and
// they are loaded again.
void IconLibrary::endPass() {
    for (IconEntry* icon : passIcons) {
        icon->bitmap = kxDIB();
        icon->displayBitmap = kxDIB();
    }
    passIcons.clear();
    bitmapsRead.clear();
    currentPass = 0;
}

std::optional<IconLibrary::Size> IconLibrary::iconSize(const std::string& name,
                                                       const std::string& customName) {
    IconEntry* icon = FindIcon(name);
    if (!icon)
        return std::nullopt;
    LoadIconBitmaps(*icon, customName, matchMode);
    return Size{icon->displayBitmap.GetBMPWidth(), icon->displayBitmap.GetBMPHeight()};
}

void IconLibrary::clear() {
    passIcons.clear(); // they are about to go
    bitmapsRead.clear();
    entries.clear();
    groups.clear();
    iconSets.clear();
    libRoot.clear();
}

// Counting up before use makes the first pass 1, keeping 0 for no pass. An inner pass leaves the
// number alone, so bitmaps already loaded stay current.
IconReadingPass::IconReadingPass(IconLibrary& icons)
    : icons(icons), isOutermost(icons.currentPass == 0) {
    if (isOutermost)
        icons.currentPass = ++icons.passCount;
}

IconReadingPass::~IconReadingPass() {
    if (isOutermost)
        icons.endPass();
}

} // namespace vude
