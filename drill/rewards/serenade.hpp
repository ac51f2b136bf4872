#pragma once

namespace vek {

class Console;

// After the score screen: for 15 or more right answers, announce the serenade,
// let the learner skip it, and play the melody the last praise number chose.
// Ends at the main menu (returns), or leaves through X or M.
void offerSerenade(Console& console, float score, float praiseNumber, float musicSpeed);

}  // namespace vek
