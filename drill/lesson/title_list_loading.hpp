#pragma once

#include <string_view>

namespace vek {

class Console;
struct DrillState;

// Reads set<setText>.FRN into the title list, place by place; places the file
// does not reach keep what they held. A missing file throws NotFound; an empty,
// damaged or unreadable one Other, after the places read before the damage.
void loadTitleList(Console& console, DrillState& state, std::string_view setText);

}  // namespace vek
