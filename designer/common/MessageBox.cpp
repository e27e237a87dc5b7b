/*
 * Routes each message to one process-wide handler, or to standard error while that handler is
 * empty.
 */
#include "common/MessageBox.h"

#include <cstdio>
#include <utility>

namespace vude {

namespace {

// The function-local static is built on first use, so a handler can be installed even during
// another file's static initialisation.
MessageHandler& currentHandler() {
    static MessageHandler handler;
    return handler;
}

MessageAnswer writeToStandardError(const std::string& text, int kind) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return isQuestion(kind) ? MessageAnswer::No : MessageAnswer::Ok;
}

} // namespace

MessageAnswer messageBox(const std::string& text, int kind) {
    const MessageHandler& handler = currentHandler();
    return handler ? handler(text, kind) : writeToStandardError(text, kind);
}

MessageHandler installMessageHandler(MessageHandler handler) {
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace vude
