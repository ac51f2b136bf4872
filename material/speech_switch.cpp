/*
 * Passes both calls on to the general learner switch functions with the speech file's name,
 * keeping no state.
 */
#include "material/speech_switch.hpp"

#include "material/file_names.hpp"
#include "material/learner_switch.hpp"

namespace vek {

bool readSpeechSwitch(Console& console)
{
    return readLearnerSwitch(console, speechFileName);
}

void writeSpeechSwitch(Console& console, bool on)
{
    writeLearnerSwitch(console, speechFileName, on);
}

}  // namespace vek
