#pragma once

#include <cstdint>
#include <string>

namespace vude {

class LibrarySet;
class kxDIB;

// The commands of a screen window that act on its screen as a whole. Each finds the
// screen by its identifier, changes the library record and marks the libraries modified;
// each answers false, changing nothing, when the screen has gone or the user cancelled.
// Redrawing the windows is left to the caller.

// Asks for the screen's new size, starting from its present one, and asks again with the
// values as typed while they are refused (a side below 1 pixel, or more than a window can
// show), after saying why. The orientation stays.
bool resizeScreen(LibrarySet& libraries, const std::string& screenId);

// Removes every item of the screen, without asking; size, flags and library objects stay.
bool clearScreen(LibrarySet& libraries, const std::string& screenId);

// Switches the screen's full-screen handler flag.
bool toggleFullScreen(LibrarySet& libraries, const std::string& screenId);

// Only a default definition decides whether it is output: a customisation follows it.
bool canIncludeInOutput(const std::string& screenId);

// Switches whether the screen is output, and gives its customisations (the screens named
// after it and a colon) the same state. The flag is kept in the new screen file format
// only, so the screen library is written in that format from now on.
bool toggleIncludeInOutput(LibrarySet& libraries, const std::string& screenId);

// Sets the orientation the screen is output with (Portrait, Landscape or Automatic).
bool setOrientation(LibrarySet& libraries, const std::string& screenId, std::int32_t orientation);

// The file a chosen name stands for: ".bmp" is added when the file name has no extension.
std::string bitmapFilePath(const std::string& chosen);

// Save as Bitmap: asks where to write and writes `bitmap` there, one pixel per matrix
// pixel, as a 24-bit Windows bitmap. False when cancelled, and when the file could not be
// written, after a message naming it: a silent failure would leave the user believing the
// export worked.
bool saveMatrixBitmap(const kxDIB& bitmap);

} // namespace vude
