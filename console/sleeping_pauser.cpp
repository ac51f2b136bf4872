#include "console/sleeping_pauser.hpp"

#include "console/stoppable_sleep.hpp"

#include <cmath>

namespace vek {

namespace {

// Longer than anyone waits at a screen; keeps the arithmetic below finite.
constexpr double longestPauseSeconds = 24.0 * 3600.0;

}  // namespace

void SleepingPauser::pause(double steps)
{
    pauseWatching(steps, {});
}

void SleepingPauser::pauseWatching(double steps, const std::function<void()>& meanwhile)
{
    if (!(steps > 0.0)) return;  // zero, negative and NaN counts end at once, as an empty loop does
    const double seconds =
        std::min(steps * std::chrono::duration<double>(stepLength).count(), longestPauseSeconds);
    const auto length = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
    sleepUntilUnlessStopped(std::chrono::steady_clock::now() + length, meanwhile);
}

}  // namespace vek
