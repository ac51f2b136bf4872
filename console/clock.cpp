/*
 * Asks the system for the time anew at each call.
 */
#include "console/clock.hpp"

namespace vek {

std::time_t WallClock::now() const
{
    return std::time(nullptr);
}

}  // namespace vek
