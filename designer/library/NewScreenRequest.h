#pragma once

namespace vude {

class LibrarySet;

// File New: asks for the size and flags of a new screen and then for its identifier,
// asking again with the text as typed while the identifier is refused. Unless the user
// cancels, sets the pending values from which the next screen window makes the screen,
// and answers true; cancelled, it changes nothing.
bool requestNewScreen(LibrarySet& libraries);

} // namespace vude
