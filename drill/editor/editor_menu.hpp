#pragma once

namespace vek {

class Console;
struct DrillState;

// Menu item 5: the editor's own menu, and each of its screens in turn. It is
// left only by X or M, at any of its prompts.
void runEditorMenu(Console& console, DrillState& state);

}  // namespace vek
