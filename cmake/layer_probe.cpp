// A screen that opens the real terminal itself, as no screen may: the layer
// test links it the way vek_layer_check links the screens, main included, and
// expects the backend's symbols to be missing; linked with the backends it
// links, so that nothing else is missing.
#include "console/ncurses_terminal.hpp"

namespace vek {

void probeOpensTheTerminal()
{
    NcursesTerminal terminal;
}

}  // namespace vek
