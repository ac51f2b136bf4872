#include "console/silent_speaker.hpp"

#include "console/stoppable_sleep.hpp"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// A tone that follows the last one this closely continues the melody: it starts
// where the last one ended, so a melody does not drift by the call overhead.
constexpr std::chrono::milliseconds sameMelody{5};
constexpr double longestToneSeconds = 24.0 * 3600.0;

}  // namespace

void SilentSpeaker::play(float, float ticks)
{
    if (!(ticks > 0.0f)) return;
    using namespace std::chrono;
    const double seconds =
        std::min(static_cast<double>(ticks) / ticksPerSecond, longestToneSeconds);
    const auto now = steady_clock::now();
    const auto start = now - toneEnd_ < sameMelody ? toneEnd_ : now;
    toneEnd_ = start + duration_cast<steady_clock::duration>(duration<double>(seconds));
    if (!sleepUntilUnlessStopped(toneEnd_)) toneEnd_ = {};
}

void SilentSpeaker::finish()
{
    toneEnd_ = {};
}

}  // namespace vek
