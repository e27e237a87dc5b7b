#pragma once

#include "library/LibraryGroups.h"
#include "matrix/PixelMatrix.h"
#include "review/PictureFormat.h"

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vude {

class LibrarySet;

// The pictures of a library's screens that vudegen draws for review: every default screen
// as a screen window shows it, and every customisation of a screen as the build for that
// customisation compiles it.

// How the pictures are drawn and stored.
struct PictureOptions {
    std::uint8_t layers = LAYER_PICTURE | LAYER_ANCHORS; // LayerBit bits
    int scale = 1; // picture pixels a side for each matrix pixel
    PictureFormat format = PictureFormat::Png;
};

// The most picture pixels a side that a matrix pixel can take, as the designer's zoom.
constexpr int MaxPictureScale = PixelMatrix::MaxZoom;

// A default screen with its customisations, as the library browser lists them.
struct ReviewedScreen {
    std::string group; // the library browser's group; empty for a screen in none
    // The default screen's identifier, then those of its customisations in its order.
    std::vector<std::string> ids;
};

// The default screens in the library browser's order: the groups in the order in which
// their first screen comes, each with its screens in library order, then the screens in
// no group.
std::vector<ReviewedScreen> screensForReview(const LibrarySet& libraries,
                                             const std::vector<LibraryGroup>& groups);

// The name of the picture file of screen `screenId`, without its extension: the identifier,
// with "@" for the colon of a customisation (SCR_MAIN, SCR_MAIN@WIFI).
std::string pictureStem(const std::string& screenId);

// Why the pictures of `screens` cannot be files of one folder: a name that cannot be part of
// a file name, as customisation names cannot, or that is longer than a file name may be, or
// two screens whose pictures would have one name. The message names the screens; none when
// every picture can be written.
std::optional<std::string> pictureNameRefusal(const std::vector<ReviewedScreen>& screens,
                                              PictureFormat format);

// Which drawing of a customisation a picture shows.
enum class DrawnFor {
    Window, // as a screen window shows it: each placement shows the object it names
    Build,  // as the build for the customisation compiles it (PixelMatrix::compiledCustomisation)
};

// Draws screen `screenId` in `matrix` and answers its picture at the options' scale (RGB32);
// none, after a message, when the screen cannot be drawn or its picture would be larger
// than MaxPicturePixels.
std::optional<QImage> drawScreenPicture(PixelMatrix& matrix, const std::string& screenId,
                                        const PictureOptions& options, DrawnFor drawnFor);

} // namespace vude
