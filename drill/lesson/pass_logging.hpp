#pragma once

#include "material/progress/pass_record.hpp"

namespace vek {

class Console;
struct DrillState;

// A pass of the loaded unit, dated now, under the unit's name as found on
// disk; its missed items are the caller's to add.
PassRecord passOfUnit(Console& console, const DrillState& state, PassDirection direction);

// False when the log could not take the pass.
bool appendToPassLog(Console& console, const PassRecord& pass);

// Adds the pass just saved to the learner's log of passes; false when the log
// could not take it. Whatever goes wrong with the log, the lesson goes on.
bool logPass(Console& console, const DrillState& state);

}  // namespace vek
