#pragma once

#include "review/ScreenPictures.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vude {

class StagedFile;

// The contact sheet of a folder of screen pictures, its "index.html": one page, read from
// the folder without a server, that shows the pictures beside it, the screens grouped as
// the library browser groups them, each with its identifier, size, orientation and
// customisations, and a link that shows a picture four times as large. It runs no script
// and loads nothing from elsewhere.
//
// The page is written as the screens are drawn, so it never holds more than one screen.
// At its end it lists the pictures it shows, which is how a later run knows which files of
// the folder it wrote (contactSheetPictures).
class ContactSheet {
public:
    static constexpr const char* FileName = "index.html";

    // One picture of a screen, as drawn.
    struct Picture {
        std::string screenId;
        std::string file;       // in the folder of the page
        std::int32_t width = 0; // in matrix pixels
        std::int32_t height = 0;
        std::int32_t orientation = 0;
    };

    // Starts the page in `page`, titled after the library folder.
    ContactSheet(StagedFile& page, const std::string& libraryFolder, const PictureOptions& options);

    // Adds a default screen of `group` (empty: in no group) with the pictures of it and of
    // its customisations, the default screen's first. Screens come in the order of
    // screensForReview.
    void addScreen(const std::string& group, const std::vector<Picture>& pictures);

    // Ends the page with the list of its pictures.
    void finish();

private:
    StagedFile& page;
    std::optional<std::string> openGroup; // the group whose section is open
    int nextAnchor = 1;
    std::vector<std::string> files;
};

// The pictures that the text of a contact sheet lists, each a plain file name; none when
// `page` is no contact sheet. Names that would lead out of the folder are left out.
std::optional<std::vector<std::string>> picturesListedIn(std::string_view page);

// What the "index.html" at `path` says of the folder it stands in.
struct FolderContactSheet {
    enum class Kind {
        None,      // there is no such file
        Ours,      // a contact sheet: `pictures` are the files it shows
        Foreign,   // a file that no contact sheet wrote
        Unreadable // a file that exists and could not be read
    };
    Kind kind = Kind::None;
    std::vector<std::string> pictures;
};
FolderContactSheet contactSheetPictures(const std::string& path);

} // namespace vude
