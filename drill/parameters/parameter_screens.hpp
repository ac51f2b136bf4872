#pragma once

namespace vek {

class Console;
struct DrillState;

// Menu item 4: the five parameter screens, then Vek.dat is written.
void runParameterScreens(Console& console, DrillState& state);

}  // namespace vek
