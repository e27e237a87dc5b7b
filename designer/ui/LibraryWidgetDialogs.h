#pragma once

#include "library/LibraryDialogs.h"

namespace vude {

// Answers the choice of an icon with "Insert Graphic from Library...", the properties of a
// placed screen with "Screen Properties" and a screen's customisations with the
// customisations dialog, each run modally over the active window. The other fields of
// `handlers` stay as they are.
void addLibraryWidgetDialogs(LibraryDialogHandlers& handlers);

} // namespace vude
