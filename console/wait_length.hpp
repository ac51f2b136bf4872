#pragma once

#include <algorithm>
#include <chrono>

namespace vek {

// Longer than anyone waits at a screen; keeps the arithmetic of a wait finite.
inline constexpr double longestWaitSeconds = 24.0 * 3600.0;

// A wait of so many seconds on the steady clock, at most the longest wait.
// Zero, negative and NaN lengths are no wait at all.
inline std::chrono::steady_clock::duration waitLength(double seconds)
{
    if (!(seconds > 0.0)) return {};
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::min(seconds, longestWaitSeconds)));
}

}  // namespace vek
