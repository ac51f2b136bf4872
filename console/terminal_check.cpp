#include "console/terminal_check.hpp"

#include "console/ncurses_terminal.hpp"

#include <cstdlib>
#include <langinfo.h>
#include <string>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace vek {

void refuseUnlessDrawable()
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw NoTerminal("VEK needs a terminal: standard input and output must both be one.");
    const char* const name = std::getenv("TERM");
    if (name == nullptr || *name == '\0')
        throw NoTerminal("VEK needs a terminal: TERM is not set.");
    int status = 0;
    const bool known = setupterm(nullptr, STDOUT_FILENO, &status) == OK && status == 1;
    const char* const placeCursor = known ? tigetstr("cup") : nullptr;
    const bool drawable = placeCursor != nullptr && placeCursor != reinterpret_cast<char*>(-1);
    if (known) del_curterm(cur_term);
    if (!drawable)
        throw NoTerminal("VEK cannot draw on a terminal of type \"" + std::string(name) + "\".");
    // Code page 437 goes out as UTF-8 or not at all: no byte of another
    // encoding may reach the terminal.
    const std::string codeset = nl_langinfo(CODESET);
    if (codeset != "UTF-8")
        throw NoTerminal("VEK needs a UTF-8 locale; this one uses " + codeset + ".");
}

}  // namespace vek
