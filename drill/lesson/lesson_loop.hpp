#pragma once

namespace vek {

class Console;
struct DrillState;

// Passes over the loaded unit: 20 items, the write-back, the score screen, a
// repeat on the unit in memory or the serenade. Returns when the serenade has
// had its turn; X, M and failures leave by throwing.
void runLesson(Console& console, DrillState& state);

}  // namespace vek
