#pragma once

#include "common/IndexedList.h"
#include "common/LibraryStream.h"
#include "icons/NameList.h"
#include "icons/kxDIB.h"

#include <optional>
#include <string>
#include <vector>

namespace vude {

// One icon of the icon library: its default bitmap file, its alternative bitmaps per
// icon set, and the two bitmaps loaded from them on demand.
struct IconEntry {
    std::string name;
    std::string bitmapPath;
    NameList setBitmaps; // icon set name -> bitmap path (node name and text)
    std::string group = "GENERAL";
    std::string extra;       // kept, not used
    std::string author;      // the name line's comment, else the login name
    std::string description; // kept, not used
    kxDIB bitmap;            // the default bitmap, once loaded
    kxDIB displayBitmap;     // the bitmap screens draw, once loaded

    // What the bitmaps were last loaded for: the set, the match mode and the library's
    // reading pass (see IconReadingPass).
    std::string loadedSet;
    int loadedMode = 0;
    unsigned loadedPass = 0; // 0: not in any pass
};

// The read-only catalogue of icons: "im_icons.dat" in the icon folder, and icon set files
// "im_icons_SET.dat" beside it that give alternative bitmaps for a customisation.
class IconLibrary {
public:
    NameList groups;   // in file order, without repeats
    NameList iconSets; // in the order the set files were found
    IndexedList<IconEntry, std::string, &IconEntry::name> entries; // in file order
    std::string libRoot;
    int matchMode = 0; // 0 none, 1 grey (RX7), 2 15-bit colour (RX7c)
    // The icon files that were there but could not be read whole at the last load.
    std::vector<FileReadFailure> unreadFiles;

    enum class MissingFile { Create, LeaveAlone };

    // Replaces the library with the files `folder` + `base` + ".dat" and `base` + "_*.dat"
    // (`folder` ends with its separator). A missing main file gives an empty library, and
    // is created empty when `missingFile` says so. False when a file could not be read
    // whole (listed in unreadFiles) or the main file could not be created; when the main
    // file could not be opened the library stays as it was, otherwise it holds what
    // could be read.
    bool Load(const std::string& folder, const std::string& base = "im_icons",
              MissingFile missingFile = MissingFile::Create);

    // The first icon with this name, or none.
    IconEntry* FindIcon(const std::string& name) const { return entries.lookup(name); }
    bool IsMissing(const std::string& name) const { return !entries.contains(name); }
    // All icons, or those of one group.
    int CountIcons(const std::optional<std::string>& group = std::nullopt) const;

    // Reads the icon's default bitmap, and into its display bitmap the bitmap of icon set
    // `setName` (the default one when the set has none), matched to the target display
    // for `mode` 1 or 2. During a reading pass the files of an icon are read once for
    // each set and mode.
    void LoadIconBitmaps(IconEntry& icon, const std::string& setName, int mode);

    // The size of the icon's display bitmap as a screen of customisation `customName`
    // shows it, with the library's match mode; none when no icon has the name.
    struct Size {
        int width = 0;
        int height = 0;
    };
    std::optional<Size> iconSize(const std::string& name, const std::string& customName);

private:
    friend class IconReadingPass;

    void clear();

    unsigned currentPass = 0; // 0: no pass; every load reads the files
    unsigned passCount = 0;
};

// While it lives, the icon library reads each icon's bitmap files at most once for each
// set and mode: a screen draw places one icon many times, and shows the files as they
// were when it started. The next pass reads them again. Passes do not nest: a pass
// started inside another one is part of it.
class IconReadingPass {
public:
    explicit IconReadingPass(IconLibrary& icons);
    ~IconReadingPass();
    IconReadingPass(const IconReadingPass&) = delete;
    IconReadingPass& operator=(const IconReadingPass&) = delete;

private:
    IconLibrary& icons;
    bool isOutermost;
};

} // namespace vude
