#pragma once

namespace vude {

// Shows the core's messages in message boxes, its wait cursor as the application's override
// cursor, and answers its questions and library choices with the designer's dialogs. The
// program calls this once; tests install scripted handlers instead.
void installWidgetSeams();

} // namespace vude
