#pragma once

#include <functional>

namespace reelmake {

// Handles every window message that is waiting, without waiting for more. A run calls it
// between its steps so that the progress window repaints and its Abort button works.
void PumpMessages();

using MessagePump = std::function<void()>;

// Replaces the pump and returns the one it replaces. The windows install one that
// processes Qt's pending events; with none installed PumpMessages does nothing.
MessagePump installMessagePump(MessagePump pump);

} // namespace reelmake
