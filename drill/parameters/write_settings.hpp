#pragma once

namespace vek {

class Console;
struct SettingsRecord;

// Vek.dat: the five settings on one line. The old file is replaced whole or,
// when the write fails, left as it was.
void writeSettings(Console& console, const SettingsRecord& settings);

}  // namespace vek
