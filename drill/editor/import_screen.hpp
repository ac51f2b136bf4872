#pragma once

namespace vek {

class Console;

// Editor choice 4: a list from another trainer into units of 20. Nothing is
// written before the learner has seen the items as read, the plan, the
// warnings, and said yes to every unit that would be replaced.
// With makePhonetic (speech on), the speech engine fills empty phonetic lines.
void runImportScreen(Console& console, bool makePhonetic = false);

}  // namespace vek
