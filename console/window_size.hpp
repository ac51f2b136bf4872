#pragma once

namespace vek {

struct WindowSize {
    int rows = 0;
    int columns = 0;
    bool operator==(const WindowSize&) const = default;
    bool holdsTheScreen() const;
};

// The terminal's size as it is now, or the fallback when it cannot say.
WindowSize windowSize(WindowSize fallback);

// Asks a terminal too small for the screen to grow, with the window-size request
// xterm-compatible terminals take, and waits a moment for it to answer. Those
// that ignore the request (tmux, screen, a console) stay as they are; a larger
// side is never made smaller.
void askToHoldTheScreen();

}  // namespace vek
