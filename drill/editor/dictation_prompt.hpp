#pragma once

#include <string_view>

namespace vek {

class Console;
struct DrillState;

// Menu item 9: the unit number of a dictation round, which the main loop
// then runs (StartDictation). Gives the note for the menu's last row when
// there is no round: speech is off, or ENTER alone.
std::string_view askDictationUnit(Console& console, DrillState& state);

}  // namespace vek
