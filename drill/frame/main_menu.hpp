#pragma once

#include "drill/state/next_screen.hpp"

#include <optional>
#include <string_view>

namespace vek {

class Console;
struct DrillState;

// Draws the menu until a choice of 1 to 5 is typed and names the item chosen.
NextScreen showMainMenu(Console& console, DrillState& state);

// The item a typed choice selects, if any.
std::optional<NextScreen> menuChoiceFrom(std::string_view typed);

}  // namespace vek
