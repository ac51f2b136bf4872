#include "console/size_notice.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vek {

namespace {

// How to make it larger, after the notice's first sentences: those hold how to
// leave, so that the smallest terminal still shows it.
constexpr std::string_view plainRemedy = "Drag a corner of the window, or use the terminal's menu.";
constexpr std::string_view tmuxRemedy =
    "In tmux, Ctrl-B z zooms the pane to the whole window, Ctrl-B :resize-pane -x 80 -y 25 "
    "grows it, and Ctrl-B :set status off gives the status line's row back.";
constexpr std::string_view screenRemedy =
    "In screen, press Ctrl-A and type :height 25 to grow the window, or make the terminal "
    "larger and press Ctrl-A F to fit the window to it.";

std::string_view remedyFor(TerminalHost host)
{
    switch (host) {
    case TerminalHost::Tmux:
        return tmuxRemedy;
    case TerminalHost::Screen:
        return screenRemedy;
    case TerminalHost::Plain:
        break;
    }
    return plainRemedy;
}

}  // namespace

TerminalHost terminalHostFrom(const char* tmux, const char* screen)
{
    // tmux inside screen is the nearer one, and the one that sets TMUX last.
    if (tmux != nullptr && *tmux != '\0') return TerminalHost::Tmux;
    if (screen != nullptr && *screen != '\0') return TerminalHost::Screen;
    return TerminalHost::Plain;
}

std::vector<std::string> sizeNoticeRows(int rows, int columns, TerminalHost host)
{
    const std::string text = "VEK needs a terminal of 80 x 25; this one is " +
                             std::to_string(columns) + " x " + std::to_string(rows) +
                             ". Make it larger, or press Ctrl-C to leave. " +
                             std::string(remedyFor(host));
    std::vector<std::string> shown;
    if (rows <= 0 || columns <= 0) return shown;
    const auto width = static_cast<std::size_t>(columns);
    std::string_view left = text;
    while (!left.empty() && std::ssize(shown) < rows) {
        std::size_t length = std::min(width, left.size());
        // Break at the last blank that fits; a word longer than the row is cut.
        if (length < left.size() && left[length] != ' ') {
            const auto blank = left.substr(0, length).find_last_of(' ');
            if (blank != std::string_view::npos && blank > 0) length = blank;
        }
        shown.emplace_back(left.substr(0, length));
        left.remove_prefix(length);
        while (!left.empty() && left.front() == ' ')
            left.remove_prefix(1);
    }
    return shown;
}

}  // namespace vek
