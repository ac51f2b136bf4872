#pragma once

namespace vek {

// Throws NoTerminal unless the program can draw: standard input and output are
// a terminal, TERM names one that can place the cursor, and the locale is UTF-8.
void refuseUnlessDrawable();

}  // namespace vek
