/*
 * Draws every screen into a folder of pictures and writes the contact sheet along with them. The
 * checks come first: the file names, then the folder, then the sheet that an earlier run left
 * there. Each screen is then drawn, encoded and staged in the PictureFolder, and added to the
 * sheet. Only the commit at the end changes files under their own names, so each earlier return
 * leaves them as they were.
 */
#include "review/RenderAll.h"

#include "common/MessageBox.h"
#include "library/LibrarySet.h"
#include "review/ContactSheet.h"
#include "review/PictureFolder.h"
#include "review/ScreenPictures.h"

#include <unordered_set>

namespace vude {

namespace {

// The contact sheet already in the folder tells which of its files an earlier run wrote;
// false, after a message, when it is a file of somebody else's or cannot be read.
bool readEarlierSheet(const std::string& path, FolderContactSheet& earlier) {
    // With no sheet in the folder the list of earlier pictures stays empty, so the run removes
    // nothing.
    earlier = contactSheetPictures(path);
    switch (earlier.kind) {
    case FolderContactSheet::Kind::None:
    case FolderContactSheet::Kind::Ours:
        return true;
    case FolderContactSheet::Kind::Foreign:
        messageBox("Error: " + path +
                       " is no contact sheet of screen pictures, and is not replaced. Draw the "
                       "screens into another folder.",
                   MessageError);
        return false;
    case FolderContactSheet::Kind::Unreadable:
        break;
    }
    messageBox("Error: Could not read " + path + ".", MessageError);
    return false;
}

} // namespace

bool renderAllScreens(LibrarySet& libraries, const PictureOptions& options,
                      const std::string& folder) {
    const std::string libraryFolder = libraries.settings.getString(Setting::LibPath);
    const std::vector<ReviewedScreen> screens =
        screensForReview(libraries, loadLibraryGroups(libraryFolder));
    // Names are checked before the folder is made, so a refusal does not leave an empty one
    // behind.
    if (const std::optional<std::string> refusal = pictureNameRefusal(screens, options.format)) {
        messageBox(*refusal, MessageError);
        return false;
    }
    PictureFolder pictures(folder);
    FolderContactSheet earlier;
    if (!pictures.make() || !readEarlierSheet(pictures.path() + ContactSheet::FileName, earlier))
        return false;

    // The sheet keeps a reference to the page that `pictures` opened, so `pictures` has to be
    // declared first and outlive it.
    ContactSheet sheet(pictures.open(ContactSheet::FileName), libraryFolder, options);
    PixelMatrix matrix(libraries);
    std::unordered_set<std::string> written;
    for (const ReviewedScreen& screen : screens) {
        std::vector<ContactSheet::Picture> drawn;
        for (const std::string& id : screen.ids) {
            const std::optional<QImage> picture =
                drawScreenPicture(matrix, id, options, DrawnFor::Build);
            const std::string file = pictureStem(id) + extensionOf(options.format);
            if (!picture || !pictures.write(file, encodePicture(*picture, options.format)))
                return false;
            const LibScreen* record = libraries.screens().find(id);
            // The sheet gets the size from the matrix, not from the scaled picture. One matrix
            // serves all screens, so the size has to be read before the next one is drawn.
            drawn.push_back({id, file, static_cast<std::int32_t>(matrix.width),
                             static_cast<std::int32_t>(matrix.height), record->orientation});
            written.insert(file);
        }
        sheet.addScreen(screen.group, drawn);
    }
    sheet.finish();
    // A name drawn again must stay off the removals, since its new file takes that place. After a
    // change of format from BMP to PNG, the sheet's old "a.bmp" is not in `written` and goes.
    for (const std::string& file : earlier.pictures)
        if (!written.contains(file))
            pictures.remove(file);
    return pictures.commit();
}

} // namespace vude
