#pragma once

#include <chrono>

namespace vek {

// Sleeps until the deadline in chunks, without spinning, and comes back early
// when the program has been asked to stop. False when it came back early.
bool sleepUntilUnlessStopped(std::chrono::steady_clock::time_point deadline);

}  // namespace vek
