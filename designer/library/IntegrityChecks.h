#pragma once

#include <string>

namespace vude {

class LibrarySet;
struct LibObject;

// A freshly read object has the identifier of `existing`, an object already in the
// library: sets duplicatesFound and, when the two differ, asks whether to discard the new
// copy; answered No, `existing` takes over the definition of `read`. The caller drops
// `read` in every case.
void checkDuplicateObject(LibrarySet& libraries, LibObject& existing, const LibObject& read);

// The text that checkDuplicateObject shows.
std::string duplicateReport(const LibObject& existing, const LibObject& read);

// Tells the user that a customisation was read before its default definition.
void reportCustomisationWithoutDefault(const std::string& id);

} // namespace vude
