#pragma once

namespace vek {

class Console;
struct DrillState;

// Menu item 2 of the editor: asks for a set number, shows the list's 20 places
// as the title screen shows them and edits one place at a time, writing all 20
// after each, until ENTER leads back to the editor's menu.
void runTitleListScreen(Console& console, DrillState& state);

}  // namespace vek
