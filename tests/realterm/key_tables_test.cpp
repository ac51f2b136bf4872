#include "console/key_decoder.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace vek::realterm {

namespace {

// What the decoder makes of the bytes: a character as itself, <B> for backspace,
// the keys that move and erase in the line by name and <?> for any other event.
std::string described(std::string_view bytes)
{
    std::string text;
    for (const KeyEvent& key : decodeKeys(bytes)) {
        switch (key.kind) {
        case KeyEvent::Kind::Character:
            text += static_cast<char>(key.byte);
            break;
        case KeyEvent::Kind::Ignored:
            break;  // a key that writes nothing, as it should
        case KeyEvent::Kind::Backspace:
            text += "<B>";
            break;
        case KeyEvent::Kind::Left:
            text += "<Left>";
            break;
        case KeyEvent::Kind::Right:
            text += "<Right>";
            break;
        case KeyEvent::Kind::Home:
            text += "<Home>";
            break;
        case KeyEvent::Kind::End:
            text += "<End>";
            break;
        case KeyEvent::Kind::Delete:
            text += "<Del>";
            break;
        default:
            text += "<?>";
            break;
        }
    }
    return text;
}

// The keys of terminfo that edit the line, and what they do there; plain or
// shifted, they are the same key. The vt220's Find and Select send what a PC's
// Home and End send there, and rxvt's Ctrl-End is terminfo's clear-to-end.
// Every other key writes nothing.
const std::map<std::string_view, std::string_view> editingKeys = {
    {"kbs", "<B>"},      {"kcub1", "<Left>"}, {"kLFT", "<Left>"}, {"kcuf1", "<Right>"},
    {"kRIT", "<Right>"}, {"khome", "<Home>"}, {"kHOM", "<Home>"}, {"kend", "<End>"},
    {"kEND", "<End>"},   {"kdch1", "<Del>"},  {"kDC", "<Del>"},   {"kfnd", "<Home>"},
    {"kslt", "<End>"},   {"kFND", "<Home>"},  {"kSLT", "<End>"},  {"kel", "<End>"},
};

}  // namespace

// Every key string terminfo gives a terminal type, as that terminal sends it:
// the keys that edit the line do so, no key puts anything in it, and the key
// after it is always itself.
TEST(KeyTables, EveryKnownTerminalTypeEditsTheLineAndNoKeyPutsAnythingInIt)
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
            const auto editing = editingKeys.find(name);
            EXPECT_EQ(typed,
                      std::string(editing == editingKeys.end() ? "" : editing->second) + "q");
        }
        del_curterm(cur_term);
    }
    EXPECT_GE(tested, 5);
}

}  // namespace vek::realterm
