#pragma once

#include <span>
#include <string_view>

namespace vek {

class Console;

// A screen that shows a control number and asks for a new one: its first line
// starts at the given place, the others follow one per row.
struct ControlNumberScreen {
    int row;
    int column;
    std::span<const std::string_view> linesBefore;
    std::string_view numberLead;  // followed by the present number on the same row
    std::span<const std::string_view> linesAfter;
    std::string_view prompt;
    float lowest;
    float highest;
};

// Shows the screen until the number typed lies within the bounds. Every number
// typed is stored at once, so a refused one is what the screen shows next.
void askControlNumber(Console& console, const ControlNumberScreen& screen, float& value);

}  // namespace vek
