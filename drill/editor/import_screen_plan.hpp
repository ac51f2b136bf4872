#pragma once

#include "drill/editor/import_screen_parts.hpp"

namespace vek {

class Console;
struct ImportPlan;

// The plan on one screen: the units, how the file was read, then the warnings
// in the rows left.
void drawPlan(Console& console, const ChosenList& list, const ImportPlan& plan);

// One yes to the whole import: the units it replaces are marked in the plan.
bool agreed(Console& console, const ImportPlan& plan);

}  // namespace vek
