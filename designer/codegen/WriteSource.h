#pragma once

#include "codegen/SourcePaths.h"

#include <optional>
#include <string>

namespace vude {

class LibrarySet;
class SourceOutput;

// Runs the three stages one after the other into `output`: events, objects, screens.
// Answers the number of the stage that failed, or 0 when all three succeeded; a stage
// runs only when every earlier one succeeded.
int runSourceStages(const LibrarySet& libraries, const SourcePaths& paths, SourceOutput& output);

constexpr const char* SourceGenerationComplete = "Source Generation Complete.";

// The Write Source command: with `saveFirst`, saves modified libraries as Save does and
// writes the settings to the profile (the designer); without it, works on the libraries
// as they are (the command-line tool). Then checks where the six files go and runs the
// stages into them, replacing all six together only when every stage succeeded: a run
// that fails or is cut short leaves every file as it was. Refuses, writing nothing, when
// the libraries were not read whole. When all six files were written whole, answers the
// text that tells the user so: SourceGenerationComplete, with a warning when the settings
// could not be written to the profile; the caller shows it in its own way. A failure has
// been reported in a message and answers none.
std::optional<std::string> writeSource(LibrarySet& libraries, bool saveFirst);

// The message that a stage (1 to 3) failed.
std::string stageFailure(int stage);

} // namespace vude
