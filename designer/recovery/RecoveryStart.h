#pragma once

namespace vude {

class LibrarySet;
class RecoveryKeeper;

// Loads the libraries at start-up. When a designer that did not close normally left a
// recovery copy of the library folder, asks first: Yes loads the copy as the libraries,
// modified, and leaves the library files as they are until the next save; No puts the
// copy aside and loads the library files.
void loadLibrariesAtStart(LibrarySet& libraries, RecoveryKeeper& keeper);

} // namespace vude
