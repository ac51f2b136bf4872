#pragma once

namespace vek {

// Tones at a frequency for a length in clock ticks of 1/18.2 second. play
// returns when the tone has sounded; frequency 32767 is a rest.
class Speaker {
  public:
    virtual ~Speaker() = default;
    virtual void play(float frequency, float ticks) = 0;
    // A melody has ended: let the last tone finish, leave the device idle.
    virtual void finish() {}
};

constexpr double ticksPerSecond = 18.2;

}  // namespace vek
