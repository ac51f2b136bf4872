#pragma once

#include <chrono>
#include <functional>

namespace vek {

// Sleeps until the deadline in chunks, without spinning, and comes back early
// when the program has been asked to stop. False when it came back early.
// Whatever wakes it (a signal, or the end of a chunk), it calls meanwhile first.
bool sleepUntilUnlessStopped(std::chrono::steady_clock::time_point deadline,
                             const std::function<void()>& meanwhile = {});

}  // namespace vek
