#pragma once

namespace vek {

class Console;
struct DrillState;

// Menu item 1 of the editor: asks for a unit number, shows the unit's 20 items
// and edits one item at a time until ENTER leads back to the editor's menu.
void runUnitScreen(Console& console, DrillState& state);

}  // namespace vek
