#include "console/silent_speaker.hpp"

#include "console/stoppable_sleep.hpp"
#include "console/wait_length.hpp"

namespace vek {

namespace {

// A tone that follows the last one this closely continues the melody: it starts
// where the last one ended, so a melody does not drift by the call overhead.
constexpr std::chrono::milliseconds sameMelody{5};

}  // namespace

void SilentSpeaker::play(float, float ticks)
{
    if (!(ticks > 0.0f)) return;
    using namespace std::chrono;
    const auto now = steady_clock::now();
    const auto start = now - toneEnd_ < sameMelody ? toneEnd_ : now;
    toneEnd_ = start + waitLength(static_cast<double>(ticks) / ticksPerSecond);
    if (!sleepUntilUnlessStopped(toneEnd_)) toneEnd_ = {};
}

void SilentSpeaker::finish()
{
    toneEnd_ = {};
}

}  // namespace vek
