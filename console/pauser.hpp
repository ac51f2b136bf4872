#pragma once

namespace vek {

// Counted pauses: a fixed amount of waiting per step.
class Pauser {
  public:
    virtual ~Pauser() = default;
    // Returns early only when the program has been asked to stop.
    virtual void pause(double steps) = 0;
};

}  // namespace vek
