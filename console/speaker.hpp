#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace vek {

// Tones at a frequency for a length in clock ticks of 1/18.2 second. play
// returns when the tone has sounded; frequency 32767 is a rest.
class Speaker {
  public:
    virtual ~Speaker() = default;
    virtual void play(float frequency, float ticks) = 0;
    // A melody has ended: let the last tone finish, leave the device idle.
    virtual void finish() {}
    // Samples of the speech engine, mono at their rate, on the melodies' device.
    // Stops early once keepGoing says no. False when no device took them.
    virtual bool playSamples(std::span<const std::int16_t> samples, unsigned rate,
                             const std::function<bool()>& keepGoing)
    {
        static_cast<void>(samples);
        static_cast<void>(rate);
        static_cast<void>(keepGoing);
        return false;
    }
};

constexpr double ticksPerSecond = 18.2;

}  // namespace vek
