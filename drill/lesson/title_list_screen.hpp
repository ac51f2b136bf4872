#pragma once

#include "drill/state/next_screen.hpp"

namespace vek {

class Console;
struct DrillState;

// The titles of the set in two columns of ten, then the unit-number prompt
// below them.
NextScreen showTitleList(Console& console, DrillState& state);

}  // namespace vek
