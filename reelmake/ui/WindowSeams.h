#pragma once

namespace reelmake {

// Answers the core's seams with the windows: errors in a warning box captioned "Reelmake
// Error" over the active window, and the message pump with Qt's pending events, so that
// the progress window repaints and its Abort works while a run goes on.
void installWindowSeams();

} // namespace reelmake
