#pragma once

#include <string>

namespace vude {

class GeneratedNames;
class LibrarySet;
class SourceOutput;

// Stage 1: the events file, one enumerator per event in library order, up to the first
// event without a name, each declared in `names`. False when the file could not be opened
// or written, or when an event's name is not a C identifier or is taken already.
bool WriteEventTable(const LibrarySet& libraries, const std::string& eventsPath,
                     SourceOutput& output, GeneratedNames& names);

// Stage 2: the object labels, one per default definition, and beside them the object
// data, one row per label; an object with customisations gets an "#if defined" block
// that picks its customised row by the customisation's name. The labels and the
// customisation names are declared in `names`. False when a file could not be opened or
// written, when a name is not a C identifier or is taken already, or when the user
// refused the dummy icon for an object whose icon is missing.
bool WriteObjectTables(const LibrarySet& libraries, const std::string& labelsPath,
                       const std::string& dataPath, SourceOutput& output, GeneratedNames& names);

} // namespace vude
