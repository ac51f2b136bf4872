#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vek {

class Console;
struct DrillState;

// Typed alone at a prompt that speaks, it says the French again. No answer
// can be a lone question mark.
inline constexpr std::string_view sayAgainKey = "?";

// With speech on, the item's French line is spoken where the learner meets
// it: at the question when the drill asks from French, else with the answer.
// With speech off these do nothing.
void sayQuestionAtPrompt(Console& console, const DrillState& state, std::size_t index);
void sayAnswerAtPrompt(Console& console, const DrillState& state, std::size_t index);
void sayAnswerNow(Console& console, const DrillState& state, std::size_t index);

// The French as it is spoken: without its notes ("chien (m)" is "chien").
std::string spokenFrench(std::string_view french);

}  // namespace vek
