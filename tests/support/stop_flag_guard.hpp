#pragma once

#include "console/stop_request.hpp"

namespace vek::test {

// The stop flag belongs to the whole process: a test that raises it puts it
// back as it found it, or every test after it in the same run ends at once.
class StopFlagGuard {
  public:
    StopFlagGuard() : wasRaised_(stopRequested()) {}
    ~StopFlagGuard()
    {
        if (wasRaised_)
            requestStop();
        else
            withdrawStopRequest();
    }
    StopFlagGuard(const StopFlagGuard&) = delete;
    StopFlagGuard& operator=(const StopFlagGuard&) = delete;

  private:
    const bool wasRaised_;
};

}  // namespace vek::test
