/*
 * Decides whether VEK can draw here, and turns each refusal into a NoTerminal whose text tells the
 * learner what is wrong. refuseUnlessTerminal tests the streams, TERM and the locale, and loads a
 * terminal description only when the locale has already failed. refuseUnlessPlacesCursor needs a
 * description that is already loaded. Both ask placesCursor, which looks in whichever description
 * is current.
 */
#include "console/terminal_check.hpp"

#include "console/ncurses_terminal.hpp"

#include <array>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace vek {

namespace {

constexpr std::string_view remedy = "set LC_ALL=C.UTF-8 (or another UTF-8 locale).";

// One locale variable naming a locale this machine lacks makes the whole
// locale fall back to ASCII, whichever category it names; LC_ALL overrides
// the others.
std::optional<std::string> missingLocaleVariable()
{
    static constexpr std::array<const char*, 14> variables = {
        "LC_ALL",       "LC_CTYPE",       "LC_NUMERIC",        "LC_TIME", "LC_COLLATE",
        "LC_MONETARY",  "LC_MESSAGES",    "LC_PAPER",          "LC_NAME", "LC_ADDRESS",
        "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION", "LANG"};
    // LC_ALL stands first because a usable one settles the matter. With LC_ALL unset,
    // LC_CTYPE=C.UTF-8 installed and LC_TIME naming an absent locale, the loop passes LC_CTYPE and
    // returns the LC_TIME setting.
    for (const char* const variable : variables) {
        const char* const value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        const locale_t locale = newlocale(LC_ALL_MASK, value, locale_t{});
        if (locale == locale_t{}) return std::string(variable) + "=" + value;
        freelocale(locale);
        // A missing locale named further down has no effect behind a working LC_ALL, so it must
        // not be blamed.
        if (std::string_view(variable) == "LC_ALL") break;
    }
    return std::nullopt;
}

std::string localeRefusal(const std::string& codeset)
{
    if (const auto missing = missingLocaleVariable())
        return "VEK needs a UTF-8 locale, but " + *missing +
               " is not installed here: " + std::string(remedy);
    return "VEK needs a UTF-8 locale; this one uses " + codeset + ": " + std::string(remedy);
}

bool placesCursor()
{
    // tigetstr gives null for a capability the terminal lacks and -1 for a name that is no string
    // capability; neither can be used.
    const char* const placeCursor = tigetstr("cup");
    return placeCursor != nullptr && placeCursor != reinterpret_cast<char*>(-1);
}

}  // namespace

std::string unknownTypeReason()
{
    const char* const name = std::getenv("TERM");
    return "VEK cannot draw on a terminal of type \"" + std::string(name == nullptr ? "" : name) +
           "\".";
}

void refuseUnlessTerminal()
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw NoTerminal("VEK needs a terminal: standard input and output must both be one.");
    const char* const name = std::getenv("TERM");
    if (name == nullptr || *name == '\0')
        throw NoTerminal("VEK needs a terminal: TERM is not set.");
    // Code page 437 goes out as UTF-8 or not at all: no byte of another
    // encoding may reach the terminal.
    const std::string codeset = nl_langinfo(CODESET);
    if (codeset == "UTF-8") return;
    int status = 0;
    // With a status pointer setupterm returns its error; with a null one it would print a message
    // and exit the program.
    const bool known = setupterm(nullptr, STDOUT_FILENO, &status) == OK && status == 1;
    const bool drawable = known && placesCursor();
    // Loaded only to choose the reason, so it is freed before the throw; after a failed setupterm
    // there is nothing to free.
    if (known) del_curterm(cur_term);
    if (!drawable) throw NoTerminal(unknownTypeReason());
    throw NoTerminal(localeRefusal(codeset));
}

void refuseUnlessPlacesCursor()
{
    if (!placesCursor()) throw NoTerminal(unknownTypeReason());
}

}  // namespace vek
