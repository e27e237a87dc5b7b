#pragma once

#include <string>

namespace vude {

class LibrarySet;
class SourceOutput;

// Stage 1: the events file, one enumerator per event in library order, up to the first
// event without a name. False when the file could not be opened or written.
bool WriteEventTable(const LibrarySet& libraries, const std::string& eventsPath,
                     SourceOutput& output);

// Stage 2: the object labels, one per default definition, and beside them the object
// data, one row per label; an object with customisations gets an "#if defined" block
// that picks its customised row by the customisation's name. False when a file could
// not be opened or written, or when the user refused the dummy icon for an object whose
// icon is missing; the files then keep what was written before that object.
bool WriteObjectTables(const LibrarySet& libraries, const std::string& labelsPath,
                       const std::string& dataPath, SourceOutput& output);

} // namespace vude
