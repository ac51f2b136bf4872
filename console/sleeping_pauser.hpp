#pragma once

#include "console/pauser.hpp"

#include <chrono>

namespace vek {

// A counted pause on a modern machine: every step is a fixed wait, and the
// whole pause is slept in chunks, not step by step.
class SleepingPauser : public Pauser {
  public:
    static constexpr std::chrono::microseconds stepLength{50};

    void pause(double steps) override;
    void pauseWatching(double steps, const std::function<void()>& meanwhile) override;
};

}  // namespace vek
