#pragma once

#include <string_view>

namespace vek {

class Console;
struct DrillState;

// A dictation of the unit: each item's French line is spoken, the learner
// types it with the accent codes, and the English and phonetic lines follow on
// the lesson's own screens (with the coach on, it explains a miss). The score
// is out of the items asked; the log records it with its own direction. The
// unit file is neither rotated nor written, and the drill's unit is as before
// when it ends, however it ends.
void runDictationRound(Console& console, DrillState& state, std::string_view unitText);

}  // namespace vek
