#include "console/sleeping_pauser.hpp"

#include "console/stoppable_sleep.hpp"
#include "console/wait_length.hpp"

#include <cmath>

namespace vek {

void SleepingPauser::pause(double steps)
{
    pauseWatching(steps, {});
}

void SleepingPauser::pauseWatching(double steps, const std::function<void()>& meanwhile)
{
    if (!(steps > 0.0)) return;  // zero, negative and NaN counts end at once, as an empty loop does
    const auto length = waitLength(steps * std::chrono::duration<double>(stepLength).count());
    sleepUntilUnlessStopped(std::chrono::steady_clock::now() + length, meanwhile);
}

}  // namespace vek
