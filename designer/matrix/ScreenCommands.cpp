/*
 * Changes one screen's record through a named LibraryEdit, or exports a matrix picture. A command
 * opens the edit, fetches the screen through it, sets the fields and commits last; the early
 * returns come before any field is set. Resizing settles its questions to the user before it opens
 * an edit, while the bitmap export needs no library at all.
 */
#include "matrix/ScreenCommands.h"

#include "common/DialogRequests.h"
#include "common/MessageBox.h"
#include "common/WaitCursor.h"
#include "icons/kxDIB.h"
#include "library/LibraryEdit.h"
#include "library/ScreenSize.h"
#include "matrix/PixelMatrix.h"

#include <filesystem>

namespace vude {

namespace {

// A size a window would refuse to show would close every window on the screen at the next
// redraw.
bool isSizeAcceptable(const MatrixSize& size) {
    const std::optional<std::string> refusal = screenSizeRefusal(size.width, size.height);
    if (refusal)
        messageBox(*refusal, MessageExclamation);
    return !refusal;
}

} // namespace

bool resizeScreen(LibrarySet& libraries, const std::string& screenId) {
    const LibScreen* shown = libraries.screens().find(screenId);
    if (!shown)
        return false;
    MatrixSize size{shown->height, shown->width};
    // Cancelling in any round leaves before an edit exists. `size` lives outside the loop, so a
    // refused entry is what the next dialog starts from.
    do {
        if (!askMatrixSize(size))
            return false;
    } while (!isSizeAcceptable(size));
    // Found again: the dialogs ran in between.
    LibraryEdit edit(libraries, "Resize " + screenId + " to " + std::to_string(size.width) + " x " +
                                    std::to_string(size.height));
    LibScreen* screen = edit.screen(screenId);
    if (!screen)
        return false;
    screen->width = size.width;
    screen->height = size.height;
    edit.commit();
    return true;
}

bool clearScreen(LibrarySet& libraries, const std::string& screenId) {
    LibraryEdit edit(libraries, "Clear " + screenId);
    LibScreen* screen = edit.screen(screenId);
    if (!screen)
        return false;
    screen->removeAllItems();
    edit.commit();
    return true;
}

bool toggleFullScreen(LibrarySet& libraries, const std::string& screenId) {
    LibraryEdit edit(libraries, "Full Screen " + screenId);
    LibScreen* screen = edit.screen(screenId);
    if (!screen)
        return false;
    // Any nonzero value counts as on and becomes 0; only 0 becomes 1.
    screen->fullScreen = screen->fullScreen ? 0 : 1;
    edit.commit();
    return true;
}

bool canIncludeInOutput(const std::string& screenId) {
    return screenId.find(':') == std::string::npos;
}

bool toggleIncludeInOutput(LibrarySet& libraries, const std::string& screenId) {
    LibraryEdit edit(libraries, "Include in Output " + screenId);
    LibScreen* screen = edit.screen(screenId);
    if (!screen)
        return false;
    screen->includeInOutput = screen->includeInOutput ? 0 : 1;
    // By name rather than through `customisations`: a customisation read before its
    // default definition is still named after it.
    const std::string customPrefix = screenId + ":";
    // Customisations receive the new state instead of being flipped themselves, so one that was
    // out of step falls into line: default 0 to 1 makes a customisation 1 whether it held 0 or 1.
    // The colon in the prefix keeps "Menu2" from matching "Menu".
    for (const LibScreen& other : libraries.screens())
        if (other.id.starts_with(customPrefix))
            edit.change(other).includeInOutput = screen->includeInOutput;
    edit.useNewScreenFormat();
    edit.commit();
    return true;
}

bool setOrientation(LibrarySet& libraries, const std::string& screenId, std::int32_t orientation) {
    LibraryEdit edit(libraries, "Orientation of " + screenId);
    LibScreen* screen = edit.screen(screenId);
    if (!screen)
        return false;
    screen->orientation = orientation;
    edit.commit();
    return true;
}

std::string bitmapFilePath(const std::string& chosen) {
    // Only the last path component counts: "a.b/shot" becomes "a.b/shot.bmp", while "shot.v2"
    // already has an extension and stays.
    return std::filesystem::path(chosen).has_extension() ? chosen : chosen + ".bmp";
}

bool saveMatrixBitmap(const kxDIB& bitmap) {
    std::string chosen;
    if (!askSaveFileName("Bitmaps (*.bmp)", chosen))
        return false;
    const std::string path = bitmapFilePath(chosen);
    kxDIBError stored;
    {
        // The inner block ends the wait cursor before a message can open.
        const WaitCursor busy;
        stored = bitmap.StoreBMP(path);
    }
    if (stored == kxDIBError::None)
        return true;
    messageBox("Could not write the bitmap " + path + ".", MessageError);
    return false;
}

} // namespace vude
