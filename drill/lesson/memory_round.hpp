#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vek {

class Console;
struct DrillState;
struct LessonState;

// The items of a pass that did not score, by index, in the order of the pass.
std::vector<std::size_t> missedItems(const LessonState& pass);

struct RoundResult {
    std::size_t right = 0;
    std::vector<std::size_t> missed;  // in the order asked
    std::vector<std::string> typed;   // the last wrong answer of each missed, normalised
};

// A round of the given items from memory: each is asked as in a pass, in the
// order given, but nothing is rotated, saved or logged, and the pass's score,
// praise and misses stay as the pass left them.
// `beforeItem`, when given, is told each item (its index) before it is asked.
RoundResult runMemoryRound(Console& console, DrillState& state,
                           const std::vector<std::size_t>& items,
                           const std::function<void(std::size_t)>& beforeItem = nullptr);

}  // namespace vek
