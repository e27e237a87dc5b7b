#pragma once

#include <string>
#include <vector>

namespace vude {

class LibrarySet;

// The customisations of a screen: screens of their own named BASE:NAME, each a variant of
// the default screen BASE for one target.

// The names of the customisations of the default screen `defaultId`, in the order they
// were added; none when there is no such screen.
std::vector<std::string> screenCustomisationNames(const LibrarySet& libraries,
                                                  const std::string& defaultId);

// Adds customisation `name` to the default screen `defaultId`: a screen of the same size,
// orientation and flags with a copy of every item the default screen places now. Since
// customisations exist only in the new library format, the screen library is in it from
// now on. A name that could not be part of a file name, or that the screen has already, is
// refused with a message. True when the customisation was added.
bool addScreenCustomisation(LibrarySet& libraries, const std::string& defaultId,
                            const std::string& name);

// Deletes customisation `name` of the default screen `defaultId`, and takes every placement
// of it out of every screen. True when there was one to delete.
bool removeScreenCustomisation(LibrarySet& libraries, const std::string& defaultId,
                               const std::string& name);

} // namespace vude
