#pragma once

#include "drill/state/next_screen.hpp"

namespace vek {

class Console;
struct DrillState;

// Asks for the unit number on the current screen until it is at least 1, loads
// that unit and runs the lesson; the main menu follows. The recovery comes back
// here, below its message, after a missing unit.
NextScreen askUnitNumber(Console& console, DrillState& state);

}  // namespace vek
