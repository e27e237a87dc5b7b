#pragma once

#include "review/ScreenPictures.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vude {

// What one run of vudegen is asked to do.
struct VudegenOptions {
    bool useProfile = true;                                    // else the default settings
    std::vector<std::pair<std::string, std::string>> settings; // --set KEY=VALUE, in order
    bool answerYes = false;                                    // to every question
    bool save = false;
    bool writeSource = false;
    bool check = false;
    std::vector<std::pair<std::string, std::string>> renders; // --render ID=FILE, in order
    std::string renderAllFolder;                              // --render-all DIR
    std::string baselineFolder;                               // --compare-renders BASELINE_DIR
    std::string differenceFolder;                             // --diff-out DIR
    std::uint8_t layers = LAYER_PICTURE | LAYER_ANCHORS;      // as a new screen window shows
    int scale = 1;
    std::optional<PictureFormat> format; // --format
    bool help = false;
    bool version = false;

    // Write Source is the action when no other is asked for.
    bool writesSource() const {
        return writeSource || (!save && !check && renders.empty() && renderAllFolder.empty() &&
                               baselineFolder.empty());
    }
    // How --render-all and --compare-renders draw their pictures: PNG unless told otherwise.
    PictureOptions pictureOptions() const;
    // How --render draws into `file`: in the format its extension names, else in the one
    // --format gives, else as a Windows bitmap.
    PictureOptions pictureOptionsFor(const std::string& file) const;
};

// Reads the arguments that follow the program name; the text of the usage error when
// they cannot be understood.
std::variant<VudegenOptions, std::string>
parseVudegenArguments(const std::vector<std::string>& arguments);

// The --help text: every option, every setting key, the exit statuses.
std::string vudegenUsage();

} // namespace vude
