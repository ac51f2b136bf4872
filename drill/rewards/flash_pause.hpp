#pragma once

namespace vek {

class Console;

// Holds the screen for flashTime x 1000 counted steps, rounded down in single
// precision: none below one step, and never more than 2^24.
void FlashPause(Console& console, float flashTime);

}  // namespace vek
