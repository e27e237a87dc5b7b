#pragma once

#include "matrix/PixelMatrix.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vude {

// What one run of vudegen is asked to do.
struct VudegenOptions {
    bool useProfile = true;                                     // else the default settings
    std::vector<std::pair<std::string, std::string>> settings; // --set KEY=VALUE, in order
    bool answerYes = false;                                     // to every question
    bool save = false;
    bool writeSource = false;
    bool check = false;
    std::vector<std::pair<std::string, std::string>> renders; // --render ID=FILE, in order
    std::uint8_t layers = LAYER_PICTURE | LAYER_ANCHORS; // as a new screen window shows
    bool help = false;
    bool version = false;

    // Write Source is the action when no other is asked for.
    bool writesSource() const { return writeSource || (!save && !check && renders.empty()); }
};

// Reads the arguments that follow the program name; the text of the usage error when
// they cannot be understood.
std::variant<VudegenOptions, std::string> parseVudegenArguments(
    const std::vector<std::string>& arguments);

// The --help text: every option, every setting key, the exit statuses.
std::string vudegenUsage();

} // namespace vude
