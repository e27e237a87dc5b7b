#pragma once

#include "review/PictureDifference.h"

#include <optional>
#include <string>
#include <vector>

namespace vude {

class LibrarySet;
struct PictureOptions;

// How the pictures of the screens as they are now compare with a folder of pictures drawn
// before, the baseline. Every list is in the order of the contact sheet; `gone` is sorted.
struct RenderComparison {
    struct Changed {
        std::string file; // the picture's name
        PictureDifference difference;
    };
    std::vector<Changed> changed;
    std::vector<std::string> added; // pictures the baseline does not have
    std::vector<std::string> gone;  // pictures of the baseline that no screen draws now

    bool matches() const { return changed.empty() && added.empty() && gone.empty(); }
};

// Draws every picture that renderAllScreens would write, in memory, and compares each with
// the picture of the same name (".png" or ".bmp") in `baselineFolder`, pixel by pixel. The
// baseline's pictures are those its contact sheet shows, or, without one, its .png and .bmp
// files. When `differenceFolder` is not empty, a difference picture (differencePicture) of
// each changed picture is written there under the picture's name, as one set.
// None, after a message, when the baseline folder does not exist, a picture of it cannot
// be read, a screen cannot be drawn, or the difference pictures cannot be written or would
// be written into the baseline folder.
std::optional<RenderComparison> compareRenders(LibrarySet& libraries, const PictureOptions& options,
                                               const std::string& baselineFolder,
                                               const std::string& differenceFolder);

} // namespace vude
