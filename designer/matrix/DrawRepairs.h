#pragma once

#include "library/MatrixPoint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vude {

class LibrarySet;

// What a draw found in the records that they should have repaired. Drawing only reads: it
// shows the screen as repaired, and the window then repairs the records once (repairRecords).
struct DrawRepairs {
    // An item that did not lie inside its screen, and where the draw showed it.
    struct Fit {
        std::string screenId;
        std::int16_t itemNumber;
        MatrixPoint location;
    };
    // A screen too small for an item, and the size the draw gave it.
    struct Growth {
        std::string screenId;
        std::int32_t width;
        std::int32_t height;
    };
    // An item whose object or nested screen is not in the libraries; it was not drawn.
    struct MissingEntry {
        std::string screenId;
        std::int16_t itemNumber;
        std::uint8_t kind;
        std::string id;
    };
    // An object whose icon is not in the icon library; it was drawn without.
    struct LostIcon {
        std::string objectId;
        std::string iconId;
    };

    std::vector<Fit> fits;
    std::vector<Growth> growths;
    std::vector<MissingEntry> missing;
    std::vector<LostIcon> lostIcons;

    bool empty() const {
        return fits.empty() && growths.empty() && missing.empty() && lostIcons.empty();
    }
};

// Repairs the records as one edit: items are moved inside their screens and screens grown,
// as the draw showed them, which leaves the libraries as modified as they were; an object
// whose icon is gone loses its icon, with a message; an item whose object or screen is gone
// is removed when the user says so, asked once for each: an item the user keeps is not
// asked about again until the libraries are read again.
void repairRecords(LibrarySet& libraries, const DrawRepairs& repairs);

} // namespace vude
