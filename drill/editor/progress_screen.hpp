#pragma once

namespace vek {

class Console;
struct DrillState;

// The learner's progress from the log of passes: every unit on pages turned
// with ENTER, and the chart of one unit whose number is typed at the prompt.
// Returns to its caller after the last page; X and M leave by throwing.
void runProgressScreen(Console& console, DrillState& state);

}  // namespace vek
