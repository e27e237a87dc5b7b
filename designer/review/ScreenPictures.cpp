/*
 * Decides which screens are drawn, in which order and under which file names, and draws one of
 * them. screensForReview walks the browser's tree and yields each default screen with its
 * customisations. pictureNameRefusal then checks the whole list before anything is drawn, using
 * the same pictureStem that later names the files. drawScreenPicture works on a PixelMatrix that
 * the caller reuses from screen to screen.
 */
#include "review/ScreenPictures.h"

#include "common/MessageBox.h"
#include "library/BrowserTree.h"
#include "library/CustomisationName.h"
#include "library/Identifier.h"
#include "library/LibrarySet.h"

#include <climits>
#include <unordered_map>

namespace vude {

namespace {

// What a file name may hold at most, in bytes, on the file systems the tools run on.
constexpr std::size_t MaxFileNameBytes = NAME_MAX;

const LibScreen* entryScreen(const LibrarySet& libraries, const BrowserTree::Node& node) {
    // A group node points at the group's name, an entry node at its screen's identifier:
    // a group that has a screen's name is not that screen.
    const LibScreen* screen = libraries.screens().find(*node.text);
    // The addresses are compared, not the texts, so this holds only while an entry node points at
    // the identifier inside the LibScreen itself; a copy of the text would never match.
    return screen && &screen->id == node.text ? screen : nullptr;
}

ReviewedScreen reviewedScreen(const LibScreen& screen, const std::string& group) {
    // The default screen's identifier goes in first, the order in which the contact sheet expects
    // the pictures.
    ReviewedScreen reviewed{group, {screen.id}};
    reviewed.ids.reserve(1 + screen.customisations.size());
    for (const LibScreen* customisation : screen.customisations)
        reviewed.ids.push_back(customisation->id);
    return reviewed;
}

std::optional<std::string> nameRefusal(const std::string& screenId, PictureFormat format) {
    const std::string stem = pictureStem(screenId);
    if (!canBePartOfFileName(stem))
        return "Error: Screen " + screenId +
               " cannot be drawn into a file of its name: it holds a path separator, \"..\" or "
               "a control character.";
    // The extension counts towards the limit: where NAME_MAX is 255, a stem may have 251 bytes
    // besides ".png" or ".bmp".
    if (stem.size() + std::string(extensionOf(format)).size() > MaxFileNameBytes)
        return "Error: Screen " + screenId + " cannot be drawn into a file of its name: it is " +
               "longer than a file name may be.";
    return std::nullopt;
}

} // namespace

std::vector<ReviewedScreen> screensForReview(const LibrarySet& libraries,
                                             const std::vector<LibraryGroup>& groups) {
    const BrowserTree tree(libraries, LibraryPart::Screens, groups);
    std::vector<ReviewedScreen> screens;
    screens.reserve(static_cast<std::size_t>(libraries.screens().count()));
    for (const int top : tree.topLevel()) {
        const BrowserTree::Node& node = tree.node(top);
        // A top-level node that is a screen belongs to no group and gets an empty name. Any other
        // node is taken as a group, and those of its children that are screens are listed under
        // its text.
        if (const LibScreen* screen = entryScreen(libraries, node)) {
            screens.push_back(reviewedScreen(*screen, ""));
            continue;
        }
        for (const int child : node.children)
            if (const LibScreen* screen = entryScreen(libraries, tree.node(child)))
                screens.push_back(reviewedScreen(*screen, *node.text));
    }
    return screens;
}

std::string pictureStem(const std::string& screenId) {
    std::string stem = screenId;
    // Only the first colon is replaced: "a:b" becomes "a@b", and "a:b:c" becomes "a@b:c".
    if (const std::size_t colon = stem.find(':'); colon != std::string::npos)
        stem[colon] = '@';
    return stem;
}

std::optional<std::string> pictureNameRefusal(const std::vector<ReviewedScreen>& screens,
                                              PictureFormat format) {
    // Maps each stem to the screen that took it first. The pointers lead into `screens`, which
    // does not change during the check.
    std::unordered_map<std::string, const std::string*> screenOfStem;
    const auto refusal = [&](const std::string& screenId) -> std::optional<std::string> {
        if (std::optional<std::string> refused = nameRefusal(screenId, format))
            return refused;
        // emplace leaves an existing entry as it is, so on a clash `taken` is the earlier screen.
        // Screens "a:b" and "a@b" both have the stem "a@b" and are refused here, as the second
        // picture would replace the first.
        const auto [taken, added] = screenOfStem.emplace(pictureStem(screenId), &screenId);
        if (added)
            return std::nullopt;
        return "Error: Screens " + *taken->second + " and " + screenId +
               " would both be drawn into " + taken->first + extensionOf(format) + ".";
    };
    for (const ReviewedScreen& screen : screens)
        for (const std::string& id : screen.ids)
            if (std::optional<std::string> refused = refusal(id))
                return refused;
    return std::nullopt;
}

std::optional<QImage> drawScreenPicture(PixelMatrix& matrix, const std::string& screenId,
                                        const PictureOptions& options, DrawnFor drawnFor) {
    // Both settings are made anew for each screen, before it is opened, because the matrix still
    // holds those of the screen drawn before. For any purpose other than Build the customisation
    // is cleared.
    matrix.layers = options.layers;
    matrix.compiledCustomisation =
        drawnFor == DrawnFor::Build ? std::string(customNameOf(screenId)) : std::string();
    if (!matrix.openScreen(screenId) || !matrix.drawScreen())
        return std::nullopt;
    std::optional<QImage> picture = scaledPicture(matrix.matrixBitmap.image(), options.scale);
    if (!picture)
        messageBox("Error: The picture of screen " + screenId + " at scale " +
                       std::to_string(options.scale) + " would have more than " +
                       std::to_string(MaxPicturePixels) + " pixels.",
                   MessageError);
    return picture;
}

} // namespace vude
