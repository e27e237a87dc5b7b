#pragma once

#include "library/LibraryDialogs.h"

namespace vude {

// Lets the user pick a screen from a plain list of the screen identifiers in library order.
// It stands in for the library browser, which will take its place; the other libraries
// cannot be chosen from yet.
bool chooseScreenFromList(LibrarySet& libraries, LibraryPart part, const std::string& caption,
                          LibraryChoice& choice);

} // namespace vude
