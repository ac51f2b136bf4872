#pragma once

#include <string_view>

namespace vek {

class Console;
struct DrillState;

// Reads FR<unitText>.DAT into the unit and sets each item's question and answer
// by the direction. A missing file throws NotFound; one that cannot be read
// whole (empty, ending inside an item, a damaged line, a folder) throws Other
// and leaves the unit loaded before.
void loadUnit(Console& console, DrillState& state, std::string_view unitText);

}  // namespace vek
