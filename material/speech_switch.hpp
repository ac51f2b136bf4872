#pragma once

namespace vek {

class Console;

// The learner's switch of speech, in Speech.dat beside Vek.dat; off unless the
// file says "on".
bool readSpeechSwitch(Console& console);

// Throws RunFailure when the file cannot be written; the old one stays.
void writeSpeechSwitch(Console& console, bool on);

}  // namespace vek
