#pragma once

#include <span>

namespace vek {

// One step of a melody: a frequency in hertz (0 is a rest) held for a whole
// number of clock ticks at the nominal music speed.
struct TonePair {
    int frequency;
    int ticks;
    bool operator==(const TonePair&) const = default;
};

struct Melody {
    std::span<const TonePair> pairs;  // in playing order
    int pauseSteps;                   // the counted pause after the last pair
};

constexpr int melodyCount = 5;

// Melody 1 to 5 of the drill's reward tunes.
const Melody& tuneTable(int melody);

}  // namespace vek
