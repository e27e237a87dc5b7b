#pragma once

namespace vude {

// Shows the core's messages in message boxes and its wait cursor as the application's
// override cursor. The program calls this once; tests install scripted handlers instead.
void installWidgetSeams();

} // namespace vude
