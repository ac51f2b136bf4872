#pragma once

namespace vek {

class Console;
struct SettingsRecord;

// Reads Vek.dat field by field into the record; a failure leaves the fields
// already read in place.
void readSettings(Console& console, SettingsRecord& settings);

}  // namespace vek
