#pragma once

#include <ctime>

namespace vek {

// Today's date and the time now. The programs take the day from here and
// nowhere else, so that a test can set it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::time_t now() const = 0;
};

// The machine's clock, for the mains.
class WallClock final : public Clock {
  public:
    std::time_t now() const override;
};

}  // namespace vek
