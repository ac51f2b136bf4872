#pragma once

#include <string_view>

namespace vek {

// Starts a sibling program of the system in place of this one.
class Launcher {
  public:
    virtual ~Launcher() = default;
    virtual bool exists(std::string_view program) const = 0;
    // Does not come back when the program starts; throws RunFailure when it cannot.
    virtual void replaceProcess(std::string_view program) = 0;
};

}  // namespace vek
