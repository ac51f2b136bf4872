#pragma once

namespace vek {

class Console;
struct SettingsRecord;

// The direction of the drill: E, e, F or f; ENTER alone gives E.
void askDirection(Console& console, SettingsRecord& settings);

}  // namespace vek
