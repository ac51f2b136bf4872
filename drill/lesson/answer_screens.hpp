#pragma once

#include "drill/lesson/question_screen.hpp"

#include <cstddef>
#include <string_view>

namespace vek {

class Console;
struct DrillState;

// Below the learner's answer: the reward, the item's three lines held for a
// flash pause, and the score counted.
void showRightAnswer(Console& console, DrillState& state, std::size_t index);

// Below the learner's answer (the line as typed): the expected answer and its
// phonetic line, then a prompt that may open a reference screen (AskAgain).
Attempt showWrongAnswer(Console& console, DrillState& state, std::size_t index,
                        std::string_view typed);

}  // namespace vek
