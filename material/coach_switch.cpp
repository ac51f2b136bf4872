/*
 * Keeps one on/off setting by passing the shared learner switch functions a file name of its own.
 */
#include "material/coach_switch.hpp"

#include "material/file_names.hpp"
#include "material/learner_switch.hpp"

namespace vek {

bool readCoachSwitch(Console& console)
{
    return readLearnerSwitch(console, coachFileName);
}

void writeCoachSwitch(Console& console, bool on)
{
    writeLearnerSwitch(console, coachFileName, on);
}

}  // namespace vek
