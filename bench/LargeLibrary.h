#pragma once

#include <string>
#include <vector>

namespace vude::bench {

// A large library folder for the load and save benchmarks, written as text in the file
// formats the readers expect, without the library code that is being measured.
//
// Of `objectCount` objects a tenth are customisations (BASE:C1 .. BASE:C5 of the first
// default objects, spread evenly over "vude_lib_C1.dat" .. "vude_lib_C5.dat"); the main
// "vude_lib.dat" holds the default objects and `objectCount` events. "vude_scr.dat", in the
// new format, holds objectCount / 10 screens of 50 items that place the generated objects;
// the first few screens are also placed, nested, in every later one. The text is laid out
// as the designer writes it, so a save writes the same files again.
struct LargeLibrary {
    // The size of a large product's library; benchmarks also run twice this size, to
    // show how their times grow.
    static constexpr int ReferenceObjectCount = 100000;
    static constexpr int ItemsPerScreen = 50;
    static constexpr int CustomisationFiles = 5;
    static constexpr int NestedScreens = 10; // the screens that later screens place
    static constexpr int IconCount = 1000;    // every other object shows ICON_0 .. ICON_999

    int objectCount = 0;

    int customisationCount() const { return objectCount / 10; }
    int defaultObjectCount() const { return objectCount - customisationCount(); }
    int eventCount() const { return objectCount; }
    int screenCount() const { return objectCount / 10; }

    // Writes every file into `folder`, which ends with its separator; false when a file
    // could not be written.
    bool writeTo(const std::string& folder) const;

    // Writes the icon library file "im_icons.dat" naming every icon the objects show, so
    // that generating source finds them all; the bitmaps it names are not written.
    bool writeIconsTo(const std::string& folder) const;

    // The paths of the files that writeTo writes.
    std::vector<std::string> files(const std::string& folder) const;
};

} // namespace vude::bench
