#include "drill/rewards/flash_pause.hpp"

#include "console/console.hpp"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// A single-precision step counter stops rising here (adding 1 no longer
// changes it), so this is the longest pause a count can reach.
constexpr float longestCount = 16'777'216.0f;

}  // namespace

void FlashPause(Console& console, float flashTime)
{
    const float limit = flashTime * 1000.0f;
    // Below one step, and a limit that is not a number, the count never starts.
    const float steps = limit >= 1.0f ? std::floor(std::min(limit, longestCount)) : 0.0f;
    console.pause(steps);
}

}  // namespace vek
