#include "drill/rewards/melody.hpp"

#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "drill/rewards/tune_table.hpp"

namespace vek {

namespace {

constexpr float nominalSpeed = 33;
constexpr float silence = 32767;  // the console's frequency for a rest

float toneLength(int ticks, float musicSpeed)
{
    if (musicSpeed == 0) throw RunFailure(FailureKind::Other);  // division by zero
    // Kept as a real number: at speed 66 a one-tick rest lasts half a tick.
    return static_cast<float>(ticks) * nominalSpeed / musicSpeed;
}

}  // namespace

int chooseMelody(float praiseNumber)
{
    if (praiseNumber > 8) return 5;
    if (praiseNumber > 6) return 4;
    if (praiseNumber > 4) return 3;
    if (praiseNumber > 2) return 2;
    return 1;
}

void playMelody(Console& console, int melody, float musicSpeed)
{
    const Melody& tune = tuneTable(melody);
    for (const TonePair& pair : tune.pairs) {
        const float frequency = pair.frequency == 0 ? silence : static_cast<float>(pair.frequency);
        // A negative speed gives a negative length, which playTone refuses.
        console.playTone(frequency, toneLength(pair.ticks, musicSpeed));
    }
    console.endMelody();
    console.pause(tune.pauseSteps);
}

}  // namespace vek
