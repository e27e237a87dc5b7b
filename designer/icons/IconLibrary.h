#pragma once

#include "common/IndexedList.h"
#include "common/LibraryStream.h"
#include "icons/NameList.h"
#include "icons/kxDIB.h"

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vude {

// One icon of the icon library: its default bitmap file, its alternative bitmaps per
// icon set, and the two bitmaps loaded from them on demand. Icons that show the same file
// share its pixels (see IconReadingPass).
struct IconEntry {
    std::string name;
    std::string bitmapPath;
    NameList setBitmaps; // icon set name -> bitmap path (node name and text)
    std::string group = "GENERAL";
    std::string extra;       // kept, not used
    std::string author;      // the name line's comment, else the login name
    std::string description; // kept, not used
    kxDIB bitmap;            // the default bitmap, once loaded, until its pass ends
    kxDIB displayBitmap;     // the bitmap screens draw, likewise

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

    // The first icon with this name, or none. Its bitmaps are a cache that LoadIconBitmaps
    // fills, which takes the icon changeable.
    IconEntry* FindIcon(const std::string& name) { return entries.lookup(name); }
    const IconEntry* FindIcon(const std::string& name) const { return entries.lookup(name); }
    bool IsMissing(const std::string& name) const { return !entries.contains(name); }
    // All icons, or those of one group.
    int CountIcons(const std::optional<std::string>& group = std::nullopt) const;

    // Reads the icon's default bitmap, and into its display bitmap the bitmap of icon set
    // `setName` (the default one when the set has none), matched to the target display
    // for `mode` 1 or 2. During a reading pass each file is read at most once for each
    // mode, whichever icons show it, and the icons share its pixels until the pass ends.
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

    // A bitmap file as read (mode 0) or matched to the target display of a match mode.
    struct BitmapOf {
        std::string path;
        int mode = 0;
        auto operator<=>(const BitmapOf&) const = default;
    };

    // The bitmap from the files read in this pass, reading the file when the pass has not.
    const kxDIB& bitmapOf(const BitmapOf& wanted);
    // Gives the icons loaded in the pass that ends their memory back, and forgets the files read.
    void endPass();
    void clear();

    unsigned currentPass = 0; // 0: no pass; every load reads the files
    unsigned passCount = 0;
    // The bitmaps read in the current pass; outside a pass, in the current load of an icon.
    std::map<BitmapOf, kxDIB> bitmapsRead;
    std::vector<IconEntry*> passIcons; // given bitmaps in the current pass
};

// While it lives, the icon library reads each bitmap file at most once for each match
// mode: a screen draw places one icon many times, and many icons may show one file, and it
// shows the files as they were when it started. The icons loaded in the pass share those
// pixels, and give them back when the pass ends: a draw holds each file it shows once (and
// once more matched to the target display), and nothing after it. The next pass reads the
// files again. Passes do not nest: a pass started inside another one is part of it.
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
