// A screen that opens the real terminal itself, as no screen may: the layer
// test links it the way vek_layer_check links the screens and expects the
// backend's symbols to be missing.
#include "console/ncurses_terminal.hpp"

namespace vek {

void probeOpensTheTerminal()
{
    NcursesTerminal terminal;
}

}  // namespace vek
