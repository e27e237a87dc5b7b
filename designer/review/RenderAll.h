#pragma once

#include <string>

namespace vude {

class LibrarySet;
struct PictureOptions;

// Draws every screen of the libraries, and every customisation of each, into the folder
// `folder` (see ScreenPictures), one picture file each, with their contact sheet
// "index.html" (ContactSheet) beside them. The folder is made when it does not exist.
//
// The pictures are written one screen at a time, as they are drawn; when all are written
// they take their places as one set with the contact sheet (PictureFolder), and the
// pictures that the folder's earlier contact sheet showed and no screen draws now are
// removed. No other file of the folder is touched.
//
// False, after a message, when a picture cannot be named, drawn or written, or the folder
// holds an "index.html" that is no contact sheet or cannot be read; no file of the folder
// has changed then (a folder made for the run stays, empty).
bool renderAllScreens(LibrarySet& libraries, const PictureOptions& options,
                      const std::string& folder);

} // namespace vude
