#pragma once

namespace vek {

class Console;

// The information program from its start: the colour file, the two pages and
// the hand-over to the drill. Returns the exit status when the learner leaves.
int runPager(Console& console);

}  // namespace vek
