#pragma once

#include <string_view>

namespace vek {

class Console;
struct DrillState;

// Reads FR<unitText>.DAT into the unit and sets each item's question and answer
// by the direction. A missing file throws NotFound; a file that is empty or
// ends inside an item throws Other.
void loadUnit(Console& console, DrillState& state, std::string_view unitText);

}  // namespace vek
