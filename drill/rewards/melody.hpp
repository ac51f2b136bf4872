#pragma once

namespace vek {

class Console;

// The melody, 1 to 5, that the last praise number of a pass earns.
int chooseMelody(float praiseNumber);

// Plays every pair of the melody at the music speed (33 is nominal), then the
// counted pause that belongs to it. A speed of 0 or below fails with Other
// before any tone sounds.
void playMelody(Console& console, int melody, float musicSpeed);

}  // namespace vek
