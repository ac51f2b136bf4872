#pragma once

namespace vek {

class Console;
struct SettingsRecord;

// The flash time: how long a reward stays on the screen, 1 to 100.
void askFlashTime(Console& console, SettingsRecord& settings);

}  // namespace vek
