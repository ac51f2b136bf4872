#pragma once

namespace vek {

class Console;
struct DrillState;

// Adds the pass just saved to the learner's log of passes; false when the log
// could not take it. Whatever goes wrong with the log, the lesson goes on.
bool logPass(Console& console, const DrillState& state);

}  // namespace vek
