/*
 * Reads the terminal's size and asks a small window to grow. The request brings no direct answer
 * here: askToHoldTheScreen() writes it, then measures again about every 10 ms until the window is
 * large enough, a stop is requested or 200 ms are over.
 */
#include "console/window_size.hpp"

#include "console/stop_request.hpp"
#include "console/terminal_output.hpp"
#include "console/virtual_screen.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vek {

namespace {

// How long a terminal that takes the request to resize its window may take.
constexpr std::chrono::milliseconds resizeAnswerWait{200};
constexpr std::chrono::milliseconds lookAgainAfter{10};

}  // namespace

bool WindowSize::holdsTheScreen() const
{
    return rows >= VirtualScreen::rows && columns >= VirtualScreen::maxColumns;
}

WindowSize windowSize(WindowSize fallback)
{
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return fallback;
    return WindowSize{size.ws_row, size.ws_col};
}

void askToHoldTheScreen()
{
    const WindowSize now = windowSize({});
    // A window of 20 rows by 100 columns is asked to become 25 by 100; one of unknown size counts
    // as 0 by 0 and is asked for 25 by 80.
    const std::string request =
        "\x1b[8;" + std::to_string(std::max(now.rows, VirtualScreen::rows)) + ";" +
        std::to_string(std::max(now.columns, VirtualScreen::maxColumns)) + "t";
    writeToTerminal(request);
    const auto deadline = std::chrono::steady_clock::now() + resizeAnswerWait;
    while (!windowSize({}).holdsTheScreen() && !stopRequested() &&
           std::chrono::steady_clock::now() < deadline) {
        const timespec wait{0, std::chrono::nanoseconds(lookAgainAfter).count()};
        // A signal can cut the sleep short; the loop then simply looks at the stop request and the
        // deadline sooner.
        nanosleep(&wait, nullptr);
    }
}

}  // namespace vek
