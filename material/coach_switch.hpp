#pragma once

namespace vek {

class Console;

// The learner's switch of the coach, one line in a file of its own beside
// Vek.dat. A missing, unreadable or strange file means off: the drill then
// runs exactly as it always has.
bool readCoachSwitch(Console& console);

// Saves the switch through the file channel, atomically. Throws RunFailure
// when the file cannot be written; the old one stays.
void writeCoachSwitch(Console& console, bool on);

}  // namespace vek
