#pragma once

#include <string_view>

namespace vek {

class Console;

// A switch of the extras: one line in a file of its own beside Vek.dat. Only
// "on" (in any letter case) is on; a missing, unreadable or strange file is
// off, and the drill then runs exactly as it always has.
bool readLearnerSwitch(Console& console, std::string_view fileName);

// Saves the switch through the file channel, atomically. Throws RunFailure
// when the file cannot be written; the old one stays.
void writeLearnerSwitch(Console& console, std::string_view fileName, bool on);

}  // namespace vek
