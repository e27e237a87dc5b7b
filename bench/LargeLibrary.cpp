/*
 * Writes a library of a chosen size as text. Values are computed from running numbers, so the same
 * size gives the same text every time. writeTo produces the object, screen and customisation files
 * through one helper for each kind, while writeIconsTo adds the icon file separately. The main and
 * customisation files share one record shape, written by writeObject.
 */
#include "LargeLibrary.h"

#include <fstream>

namespace vude::bench {

namespace {

// Nearly every line ends as the designer writes it: the author as a comment, then CR LF.
constexpr const char* AuthorLineEnd = " ;bench\r\n";
constexpr const char* LineEnd = "\r\n";

std::string objectId(int number) {
    return "POBJ_" + std::to_string(number);
}

// Files are counted from 0 and named from C1.
std::string customisationFile(int file) {
    return "vude_lib_C" + std::to_string(file + 1) + ".dat";
}

// Closing flushes what is still buffered, and a stream keeps its failure state, so this one check
// also covers a failed open and every earlier write.
bool closedWithoutError(std::ofstream& out) {
    out.close();
    return !out.fail();
}

// A customisation file names its objects by their default's identifier; the file name
// supplies the customisation name.
void writeObject(std::ofstream& out, int number) {
    // The remainders vary the records: object 15 gets NIL, the numbers 0 1 -2 -1 5 3 0, EVT_15 and
    // PPMT_15, while object 4 gets ICON_4, a 1 at the end and an empty prompt.
    out << LineEnd << "#object" << AuthorLineEnd << objectId(number) << AuthorLineEnd;
    if (number % 2 == 0)
        out << "ICON_" << number % LargeLibrary::IconCount << AuthorLineEnd;
    else
        out << "NIL" << AuthorLineEnd;
    out << "0 " << number % 2 << " -2 -1 5 3 " << (number % 5 == 0 ? 0 : 1) << AuthorLineEnd;
    out << "EVT_" << number << AuthorLineEnd;
    // Prompts are written into the generated headers, so they are C identifiers.
    if (number % 3 == 0)
        out << "PPMT_" << number << AuthorLineEnd;
    else
        out << AuthorLineEnd;
    out << "#endobject" << AuthorLineEnd;
}

bool writeObjectEventFile(const LargeLibrary& library, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    for (int number = 0; number < library.defaultObjectCount(); ++number)
        writeObject(out, number);
    out << LineEnd << "#event" << LineEnd;
    // There are at least as many events as default objects, so every EVT_ name used by an object
    // is listed here.
    for (int number = 0; number < library.eventCount(); ++number)
        out << "EVT_" << number << AuthorLineEnd;
    out << "#endevent" << LineEnd;
    return closedWithoutError(out);
}

bool writeCustomisationFile(const LargeLibrary& library, int file, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    // Deals the numbers out in turn: file 1 takes 1, 6, 11 and so on. They stay below the default
    // object count, so each customised object has its default in the main file.
    for (int number = file; number < library.customisationCount();
         number += LargeLibrary::CustomisationFiles)
        writeObject(out, number);
    return closedWithoutError(out);
}

void writeScreen(std::ofstream& out, const LargeLibrary& library, int screen) {
    out << LineEnd << "#screen" << AuthorLineEnd << "SCR_" << screen << AuthorLineEnd;
    out << "64 128 1;bench" << LineEnd;
    if (screen % 4 == 0)
        out << "$" << AuthorLineEnd;
    for (int item = 0; item < LargeLibrary::ItemsPerScreen; ++item) {
        // Screen 23 starts with *SCR_3. The first ten screens nest nothing, so nesting is one
        // level deep and cannot form a cycle. Other items count on through the default objects and
        // wrap round to POBJ_0 after the last.
        if (item == 0 && screen >= LargeLibrary::NestedScreens)
            out << "*SCR_" << screen % LargeLibrary::NestedScreens << AuthorLineEnd;
        else
            out << objectId((screen * LargeLibrary::ItemsPerScreen + item) %
                            library.defaultObjectCount())
                << AuthorLineEnd;
        // Ten items to a row, 12 apart: item 37 is written as 84 36 1.
        out << item % 10 * 12 << ' ' << item / 10 * 12 << ' ' << item % 3 << AuthorLineEnd;
    }
    out << "#endscreen" << AuthorLineEnd;
}

bool writeScreenFile(const LargeLibrary& library, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    // The CR at the end is followed directly by the CR LF that opens the first screen.
    out << "LVER1\r\n\r"; // the header of the new format
    for (int screen = 0; screen < library.screenCount(); ++screen)
        writeScreen(out, library, screen);
    return closedWithoutError(out);
}

} // namespace

bool LargeLibrary::writeTo(const std::string& folder) const {
    bool written = writeObjectEventFile(*this, folder + "vude_lib.dat") &&
                   writeScreenFile(*this, folder + "vude_scr.dat");
    // After a failure the remaining files are skipped, and those already written stay in the
    // folder.
    for (int file = 0; file < CustomisationFiles; ++file)
        written = written && writeCustomisationFile(*this, file, folder + customisationFile(file));
    return written;
}

bool LargeLibrary::writeIconsTo(const std::string& folder) const {
    std::ofstream out(folder + "im_icons.dat", std::ios::binary);
    for (int icon = 0; icon < IconCount; ++icon) {
        out << "#icon" << LineEnd << "ICON_" << icon << AuthorLineEnd;
        out << "icon_" << icon << ".bmp" << AuthorLineEnd;
        out << "GENERAL" << AuthorLineEnd << "NIL" << AuthorLineEnd << "#endicon" << LineEnd;
    }
    return closedWithoutError(out);
}

// Must name the same files as writeTo; the icon file is not among them.
std::vector<std::string> LargeLibrary::files(const std::string& folder) const {
    std::vector<std::string> paths{folder + "vude_lib.dat", folder + "vude_scr.dat"};
    for (int file = 0; file < CustomisationFiles; ++file)
        paths.push_back(folder + customisationFile(file));
    return paths;
}

} // namespace vude::bench
