#pragma once

#include "console/clock.hpp"

#include <ctime>

namespace vek::test {

// Noon UTC on Monday 4 May 2026: the same date in every zone from -11:00 to
// +11:00, and far from any change of summer time.
constexpr std::time_t fixedNoon = 1777896000;
constexpr std::time_t secondsPerDay = 86400;

// The clock as a test sets it; it stands still until moved.
class SetClock : public Clock {
  public:
    explicit SetClock(std::time_t moment = fixedNoon) : moment_(moment) {}
    std::time_t now() const override { return moment_; }
    void set(std::time_t moment) { moment_ = moment; }
    void advanceDays(int days) { moment_ += days * secondsPerDay; }

  private:
    std::time_t moment_;
};

}  // namespace vek::test
