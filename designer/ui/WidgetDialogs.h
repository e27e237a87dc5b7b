#pragma once

#include "common/DialogRequests.h"

namespace vude {

// Answers the core's questions with the designer's dialogs, each run modally over the
// active window: "New ID" for an identifier, "LCD Matrix Parameters" for a new screen,
// "New Matrix Size" for a screen's new size, the platform's save dialog for a file to write.
DialogHandlers widgetDialogHandlers();

} // namespace vude
