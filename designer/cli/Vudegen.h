#pragma once

#include <iosfwd>

namespace vude {

class Profile;
struct VudegenOptions;

// The exit statuses of vudegen.
enum VudegenStatus : int {
    VudegenSuccess = 0,
    VudegenFailed = 1, // loading, saving, a stage, a render or a comparison failed
    VudegenUsageError = 2,
    VudegenOutOfDate = 3, // --check or --compare-renders found differences
};

// One run of vudegen: settings from `userProfile` (unless the options say otherwise) and
// the options, then the libraries, then the actions. Messages and questions go to `err`,
// results to `out`. Never writes the profile.
int runVudegen(const VudegenOptions& options, Profile& userProfile, std::ostream& out,
               std::ostream& err);

} // namespace vude
