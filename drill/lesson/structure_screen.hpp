#pragma once

#include "drill/state/next_screen.hpp"

namespace vek {

class Console;
struct DrillState;

// Menu item 1: the structure screen, then the title list or the unit prompt,
// then the lesson. Names the screen that follows (the main menu at the end).
NextScreen showStructureScreen(Console& console, DrillState& state);

// Asks for a set number on the current screen until one is at least 1 (ENTER
// goes to the unit prompt), then shows that set's title list. The recovery
// comes back here, below its message, after a missing title list.
NextScreen askSetNumber(Console& console, DrillState& state);

}  // namespace vek
