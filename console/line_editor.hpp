#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

class Terminal;
class VirtualScreen;

// One typed line, echoed into the virtual screen at the cursor like any other
// output, with backspace editing. ENTER ends it and the cursor goes to column 1
// of the next row.
class LineEditor {
  public:
    static constexpr std::size_t maxLineLength = 255;

    LineEditor(VirtualScreen& screen, Terminal& terminal);

    // Nothing when the program was asked to stop while the learner typed.
    std::optional<std::string> readLine();

  private:
    VirtualScreen& screen_;
    Terminal& terminal_;
};

// What a prompt makes of a typed line: the line without its surrounding blanks,
// or the text inside a leading double quote; nothing when a comma stands outside
// double quotes ("Redo from start").
std::optional<std::string> promptReply(std::string_view typed);

}  // namespace vek
