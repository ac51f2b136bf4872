#pragma once

#include <string>

namespace vek {

// The checks that the program can draw: standard input and output are a
// terminal, TERM names one that can place the cursor, and the locale is UTF-8,
// refused in that order with a NoTerminal. The terminal's description is read
// once, by curses itself: before it starts, refuseUnlessTerminal checks all but
// the type (which it reads only on its way to a refusal of the locale, so that a
// refused type is still the reason given); once curses has loaded the type,
// refuseUnlessPlacesCursor checks that.
void refuseUnlessTerminal();
void refuseUnlessPlacesCursor();
// The refusal of a type curses could not load.
std::string unknownTypeReason();

}  // namespace vek
