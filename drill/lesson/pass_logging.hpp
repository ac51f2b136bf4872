#pragma once

namespace vek {

class Console;
struct DrillState;

// Adds the pass just saved to the learner's log of passes. Whatever goes wrong
// with the log, the lesson goes on as if it had worked, and nothing is shown.
void logPass(Console& console, const DrillState& state);

}  // namespace vek
