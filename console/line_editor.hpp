#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

class Terminal;
class VirtualScreen;

// What the keyboard made of a typed line besides its characters, so that a
// screen can say it: characters the line holds in another form (an accented
// capital as its plain letter), characters refused, keys that write nothing.
// Each character is named once, in the order typed.
struct TypingNotes {
    std::vector<char32_t> changed;       // still in the line at ENTER
    std::vector<char32_t> refused;       // code page 437 has no way to write them
    std::vector<std::uint8_t> controls;  // tab and the like
    bool keySequences = false;           // cursor and function keys
    bool cut = false;                    // more was typed than the line takes

    bool empty() const
    {
        return changed.empty() && refused.empty() && controls.empty() && !keySequences && !cut;
    }
};

// One typed line, echoed into the virtual screen at the cursor like any other
// output, with backspace editing. ENTER ends it and the cursor goes to column 1
// of the next row. The keys that move and erase within the line redraw it
// from the change on; a line typed without them is drawn as it was typed.
class LineEditor {
  public:
    static constexpr std::size_t maxLineLength = 255;

    LineEditor(VirtualScreen& screen, Terminal& terminal);

    // Nothing when the program was asked to stop while the learner typed. A line
    // takes at most maxLength characters; the keys past them ring the bell. A
    // proposed text stands in the line already, as if typed, the cursor after it.
    std::optional<std::string> readLine(std::size_t maxLength = maxLineLength,
                                        std::string_view proposed = {});
    // Of the line readLine gave last.
    const TypingNotes& notes() const { return notes_; }

  private:
    VirtualScreen& screen_;
    Terminal& terminal_;
    TypingNotes notes_;
};

// What a prompt makes of a typed line: the line without its surrounding blanks,
// or the text inside a leading double quote; nothing when a comma stands outside
// double quotes ("Redo from start").
std::optional<std::string> promptReply(std::string_view typed);

}  // namespace vek
