#include "library/NewScreenRequest.h"

#include "common/DialogRequests.h"
#include "common/MessageBox.h"
#include "library/LibrarySet.h"

#include <algorithm>
#include <limits>

namespace vude {

namespace {

// A matrix needs at least one column and one row; sizes larger than the matrix can show
// are refused when the window makes the screen.
bool isSizeAcceptable(const MatrixParameters& size) {
    if (size.width >= 1 && size.height >= 1)
        return true;
    messageBox("A new screen needs a width and a height of at least 1 pixel.", MessageExclamation);
    return false;
}

std::int32_t side(std::uint32_t pixels) {
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(pixels, std::numeric_limits<std::int32_t>::max()));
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
    libraries.pendingHeight = side(size.height);
    libraries.pendingWidth = side(size.width);
    libraries.pendingScreenId = id;
    libraries.pendingFullScreen = size.fullScreen ? 1 : 0;
    libraries.pendingIncludeInOutput = size.includeInOutput ? 1 : 0;
    libraries.pendingNew = true;
    return true;
}

} // namespace vude
