#pragma once

#include <termios.h>

namespace vek {

// A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) gives the terminal back
// before it is reported: the shell's modes, the normal screen, plain colours
// and the cursor. keepCrashRestore notes what to send, once curses has loaded
// the terminal's description; catchCrashes(true) puts the handler in place,
// catchCrashes(false) the default again.
void keepCrashRestore(const termios& shellModes);
void catchCrashes(bool catching);

}  // namespace vek
