#pragma once

namespace vek {

class Console;
struct DrillState;

// The drill from start-up to its end; returns the exit status. Every screen
// hands back the next one to this loop, and jumps unwind to it, so the stack
// stays flat however often the learner comes back to the menu.
int runDrill(Console& console, DrillState& state);

}  // namespace vek
