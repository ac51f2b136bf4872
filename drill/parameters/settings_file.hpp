#pragma once

namespace vek {

class Console;
struct SettingsRecord;

// Vek.dat holds the five settings on one line.

// Reads the file field by field into the record; a failure leaves the fields
// already read in place.
void readSettings(Console& console, SettingsRecord& settings);

// The old file is replaced whole or, when the write fails, left as it was.
void writeSettings(Console& console, const SettingsRecord& settings);

}  // namespace vek
