/*
 * Writes bytes to standard output with no buffer of its own, and looks up capability strings in
 * the description curses has loaded.
 */
#include "console/terminal_output.hpp"

#include <cerrno>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>

namespace vek {

void writeToTerminal(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // a terminal that has gone takes nothing
        // A write may take only part: if 4 of 10 bytes go out, the next turn offers the other 6.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

const char* terminalString(const char* name)
{
    const char* const text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) return nullptr;
    return text;
}

void sendTerminalString(const char* name)
{
    if (const char* const text = terminalString(name)) writeToTerminal(text);
}

}  // namespace vek
