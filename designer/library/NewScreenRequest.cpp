/*
 * Runs two dialogs in turn, size and then identifier, each repeated until its answer passes the
 * check, and hands the result over through the pending fields of the library set.
 */
#include "library/NewScreenRequest.h"

#include "common/DialogRequests.h"
#include "common/MessageBox.h"
#include "library/LibrarySet.h"
#include "library/ScreenSize.h"

#include <algorithm>
#include <limits>

namespace vude {

namespace {

bool isSizeAcceptable(const MatrixParameters& size) {
    const std::optional<std::string> refusal = screenSizeRefusal(size.width, size.height);
    if (refusal)
        messageBox(*refusal, MessageExclamation);
    return !refusal;
}

// Caps at 2147483647 before the signed conversion: 3000000000 would otherwise turn negative.
std::int32_t side(std::uint32_t pixels) {
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(pixels, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

bool requestNewScreen(LibrarySet& libraries) {
    // Declared outside the loop so that a refused size is not reset to these starting values.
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
    // Assigned only once both answers have passed, since a cancelled identifier dialog must leave
    // no new size behind.
    libraries.pendingHeight = side(size.height);
    libraries.pendingWidth = side(size.width);
    libraries.pendingScreenId = id;
    libraries.pendingFullScreen = size.fullScreen ? 1 : 0;
    libraries.pendingIncludeInOutput = size.includeInOutput ? 1 : 0;
    libraries.pendingNew = true;
    return true;
}

} // namespace vude
