#pragma once

#include <string>
#include <vector>

namespace vek {

// What the drill's window sits in: a terminal of its own, or a pane of a
// terminal multiplexer, which takes no request to resize and is made larger
// with its own keys.
enum class TerminalHost { Plain, Tmux, Screen };

// Where the environment says the program runs.
TerminalHost terminalHostFrom(const char* tmux, const char* screen);

// What a terminal too small for the screen shows instead: how large it must be,
// how to make it so where it runs, and how to leave, word-wrapped over the rows
// and columns there are. Whatever still does not fit is cut off at the bottom.
std::vector<std::string> sizeNoticeRows(int rows, int columns,
                                        TerminalHost host = TerminalHost::Plain);

}  // namespace vek
