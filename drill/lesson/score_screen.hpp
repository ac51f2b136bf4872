#pragma once

namespace vek {

class Console;

// The score of a finished pass and the offer to repeat it; true when the
// learner asks for the repeat.
bool showScoreScreen(Console& console, float score);

}  // namespace vek
