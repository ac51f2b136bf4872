#pragma once

#include "drill/state/next_screen.hpp"

namespace vek {

class Console;
struct DrillState;

// Menu item 1: the structure screen, then the title list or the unit prompt,
// then the lesson. Names the screen that follows (the main menu at the end).
NextScreen showStructureScreen(Console& console, DrillState& state);

// Where the recovery resumes after a missing title list or unit: on the
// current screen, below its message.
NextScreen resumeAtSetNumberPrompt(Console& console, DrillState& state);
NextScreen resumeAtUnitNumberPrompt(Console& console, DrillState& state);

}  // namespace vek
