#pragma once

#include "material/progress/review_choice.hpp"

#include <vector>

namespace vek {

class Console;
struct DrillState;

// The words missed most, drilled from memory as the coach's round of missed
// items is: items from several units, each asked in the direction it was
// missed in and under its own unit's number, then the score screen, a repeat
// on the same items, the serenade. No unit file is rotated or written; each
// pass is logged under its own name, which no unit has. The drill's unit,
// typed number and last pass are as before when it ends, however it ends.
void runReviewRound(Console& console, DrillState& state, const std::vector<ReviewItem>& items);

}  // namespace vek
