#pragma once

namespace vek {

class Console;
struct DrillState;

// Writes the loaded unit back to its file with items 11 to 20 first, so that
// its next load starts with the other half, and the bytes after the 60th line
// as they were read. The unit in memory keeps its order.
// The old file stays whole when the write fails (RunFailure).
void saveRotatedUnit(Console& console, DrillState& state);

}  // namespace vek
