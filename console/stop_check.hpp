#pragma once

#include <functional>

namespace vek {

// Asked now and then by long work between prompts (an import's reading):
// true when the learner asked to stop, and the work then gives up at once.
// An empty check never stops.
using StopCheck = std::function<bool()>;

inline bool stopAsked(const StopCheck& check)
{
    return check && check();
}

}  // namespace vek
