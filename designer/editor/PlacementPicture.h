#pragma once

#include <QImage>
#include <cstdint>
#include <string>

namespace vude {

class LibrarySet;

// The picture of an object or screen about to be placed, as the matrix draws it with its
// origin at the picture's top left: an object's icon for the icon set of customisation
// `customName` (empty: the default), or a screen drawn on its own. Pixels that nothing
// draws are transparent, so the screen beneath shows through. Null when there is nothing
// to show. It asks and tells the user nothing: a screen that cannot be drawn quietly has
// no picture, and the placement shows its outline only.
QImage placementPicture(LibrarySet& libraries, const std::string& customName, std::uint8_t kind,
                        const std::string& id);

} // namespace vude
