/*
 * Counts the live guards in one shared depth and calls the handler only when it goes from 0 to 1
 * or back.
 */
#include "common/WaitCursor.h"

#include <utility>

namespace vude {

namespace {

WaitCursor::Handler& currentHandler() {
    static WaitCursor::Handler handler;
    return handler;
}

int depth = 0;

} // namespace

WaitCursor::WaitCursor() {
    // The count comes first in the test, so a guard is counted even with no handler installed.
    if (depth++ == 0 && currentHandler())
        currentHandler()(true);
}

WaitCursor::~WaitCursor() {
    if (--depth == 0 && currentHandler())
        currentHandler()(false);
}

void WaitCursor::installHandler(Handler handler) {
    currentHandler() = std::move(handler);
}

} // namespace vude
