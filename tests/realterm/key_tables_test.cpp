#include "console/key_decoder.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace vek::realterm {

namespace {

// What the decoder makes of the bytes: a character as itself, <B> for backspace
// and <?> for any other event.
std::string described(std::string_view bytes)
{
    std::string text;
    for (const KeyEvent& key : decodeKeys(bytes)) {
        if (key.kind == KeyEvent::Kind::Character)
            text += static_cast<char>(key.byte);
        else if (key.kind == KeyEvent::Kind::Ignored)
            continue;  // a key that writes nothing, as it should
        else
            text += key.kind == KeyEvent::Kind::Backspace ? "<B>" : "<?>";
    }
    return text;
}

}  // namespace

// Every key string terminfo gives a terminal type, as that terminal sends it:
// only the backspace key may put anything in the line, and the key after it
// is always itself.
TEST(KeyTables, NoKeyOfAnyKnownTerminalTypePutsAnythingInTheLine)
{
    const std::vector<std::string> terminals = {
        "xterm",         "xterm-256color", "linux", "screen", "screen-256color", "tmux",
        "tmux-256color", "vt220",          "vt100", "rxvt",   "rxvt-unicode",    "ansi"};
    int tested = 0;
    for (const std::string& terminal : terminals) {
        SCOPED_TRACE(terminal);
        int status = 0;
        if (setupterm(terminal.c_str(), -1, &status) != OK || status != 1) {
            const bool required = terminal == "xterm" || terminal == "linux" ||
                                  terminal == "screen" || terminal == "vt220" || terminal == "rxvt";
            EXPECT_FALSE(required) << "no terminfo entry";
            continue;
        }
        ++tested;
        for (int i = 0; strnames[i] != nullptr; ++i) {
            const std::string_view name = strnames[i];
            // Keys only; the mouse report needs a mode the drill never sets.
            if (!name.starts_with("k") || name == "kmous") continue;
            const char* const text = tigetstr(strnames[i]);
            if (text == nullptr || text == reinterpret_cast<char*>(-1) || *text == '\0') continue;
            SCOPED_TRACE(std::string(name));
            const std::string typed = described(std::string(text) + "q");
            if (name == "kbs")
                EXPECT_EQ(typed, "<B>q");
            else
                EXPECT_EQ(typed, "q");
        }
        del_curterm(cur_term);
    }
    EXPECT_GE(tested, 5);
}

}  // namespace vek::realterm
