#pragma once

#include "console/speaker.hpp"

#include <chrono>

namespace vek {

// Plays nothing but takes each tone's time, so a melody lasts as long as it
// would with sound. Tones of one melody follow each other without drift.
class SilentSpeaker : public Speaker {
  public:
    void play(float frequency, float ticks) override;
    void finish() override;

  private:
    std::chrono::steady_clock::time_point toneEnd_{};
};

}  // namespace vek
