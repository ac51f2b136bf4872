#pragma once

namespace vek {

class Console;
struct SettingsRecord;

// The music speed: 33 plays the melodies as written; 1 or more, no upper bound.
void askMusicSpeed(Console& console, SettingsRecord& settings);

}  // namespace vek
