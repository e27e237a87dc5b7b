/*
 * Keeps one process-wide pump in a function-local static, which PumpMessages calls when set and
 * installMessagePump swaps for another.
 */
#include "core/MessagePump.h"

#include <utility>

namespace reelmake {

namespace {

MessagePump& currentPump() {
    static MessagePump pump;
    return pump;
}

} // namespace

void PumpMessages() {
    if (const MessagePump& pump = currentPump())
        pump();
}

MessagePump installMessagePump(MessagePump pump) {
    return std::exchange(currentPump(), std::move(pump));
}

} // namespace reelmake
