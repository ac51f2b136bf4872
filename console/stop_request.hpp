#pragma once

namespace vek {

// Ctrl-C, SIGTERM and SIGHUP only raise a flag; the key loop, pauses and tones
// look at it and end the program the way X does, so destructors run.
void installStopHandlers();
bool stopRequested();
void requestStop();  // the end of keyboard input counts the same

}  // namespace vek
