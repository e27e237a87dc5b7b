#include "library/NewScreenRequest.h"

#include "common/DialogRequests.h"
#include "common/MessageBox.h"
#include "library/LibrarySet.h"

#include <limits>

namespace vude {

namespace {

// A matrix needs at least one column and one row; larger sizes than the matrix can show
// are refused when the window makes the screen.
bool isSizeAcceptable(const MatrixParameters& size) {
    constexpr auto largest = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    if (size.width >= 1 && size.height >= 1 && size.width <= largest && size.height <= largest)
        return true;
    messageBox("A new screen needs a width and a height of at least 1 pixel.", MessageExclamation);
    return false;
}

} // namespace

bool requestNewScreen(LibrarySet& libraries) {
    MatrixParameters size{256, 118, true, true};
    do {
        if (!askMatrixParameters(size))
            return false;
    } while (!isSizeAcceptable(size));

    std::string id = "DEFAULT_ID";
    while (true) {
        if (!askNewId("New Screen Id", id))
            return false;
        if (libraries.isNewIdAcceptable(id))
            break;
        messageBox("ID must be unique.", MessagePlain);
    }
    libraries.pendingHeight = static_cast<std::int32_t>(size.height);
    libraries.pendingWidth = static_cast<std::int32_t>(size.width);
    libraries.pendingScreenId = id;
    libraries.pendingFullScreen = size.fullScreen ? 1 : 0;
    libraries.pendingIncludeInOutput = size.includeInOutput ? 1 : 0;
    libraries.pendingNew = true;
    return true;
}

} // namespace vude
