#pragma once

#include "cli/Vudegen.h"
#include "cli/VudegenOptions.h"
#include "settings/Profile.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vude::test {

// Runs vudegen on `arguments` as its main does, with what it prints in `out` and `err`
// (emptied first); arguments it cannot understand fail the test.
inline int runVudegenOn(const std::vector<std::string>& arguments, Profile& profile,
                        std::ostringstream& out, std::ostringstream& err) {
    const auto parsed = parseVudegenArguments(arguments);
    EXPECT_TRUE(std::holds_alternative<VudegenOptions>(parsed)) << std::get<std::string>(parsed);
    out.str("");
    err.str("");
    if (!std::holds_alternative<VudegenOptions>(parsed))
        return VudegenUsageError;
    return runVudegen(std::get<VudegenOptions>(parsed), profile, out, err);
}

} // namespace vude::test
