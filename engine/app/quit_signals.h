#pragma once

namespace eng {

// SIGINT and SIGTERM end a run the way a quit request does, so that the game leaves through its
// usual way out (the record saved, the files flushed) instead of dying mid-frame. The handler only
// notes the signal; the run loops see it at their next frame and end the run.
//
// Install before SDL starts: SDL keeps a handler that is already there instead of its own, which
// would turn the signal into a window-close event.
void installQuitSignalHandlers();

// A quit signal arrived since the handlers were installed (or since the last clear).
bool quitSignalled();
// The signal that arrived, 0 for none.
int quitSignal();
void clearQuitSignal();

}  // namespace eng
