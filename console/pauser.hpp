#pragma once

#include <functional>

namespace vek {

// Counted pauses: a fixed amount of waiting per step.
class Pauser {
  public:
    virtual ~Pauser() = default;
    // Returns early only when the program has been asked to stop.
    virtual void pause(double steps) = 0;
    // The same, calling meanwhile often while it waits (a resize is drawn at once).
    virtual void pauseWatching(double steps, const std::function<void()>& meanwhile)
    {
        pause(steps);
        meanwhile();
    }
};

}  // namespace vek
