#pragma once

#include <string_view>

namespace vek {

// Bytes straight to the terminal, past curses: for what curses has no call for
// (the request to resize the window, the strings that give the terminal back).
void writeToTerminal(std::string_view text);

// What the terminal's description names for a capability, or nothing when the
// terminal has none. Valid once curses has loaded the description.
const char* terminalString(const char* name);
void sendTerminalString(const char* name);

}  // namespace vek
