#pragma once

#include <string>
#include <vector>

namespace vude {

class LibrarySet;

// What a purge looks for: objects that no screen places, or events that no object raises.
enum class PurgeMode { Objects, Events };

// The identifiers of the objects, or the names of the events, that nothing uses, in library
// order. An object is used when some screen, a customisation included, places an object of
// exactly its identifier: a placement of BASE leaves BASE:CUSTOM unused. Placed screens
// use no object. An event is used when some object raises exactly that event.
std::vector<std::string> unusedEntries(const LibrarySet& libraries, PurgeMode mode);

// Removes the entries from the library in order, each as the library browser deletes it
// (an object with its customisations), marks the libraries modified and tells their
// listener once.
void purgeEntries(LibrarySet& libraries, PurgeMode mode, const std::vector<std::string>& ids);

} // namespace vude
