#pragma once

#include <cstddef>

namespace vek {

class Console;

enum class ScoreChoice { Continue, Repeat, MissedItems };

// The score of a finished pass and the offer to repeat it. With missed items
// to offer (the coach), a row above the prompt offers E for a round of them.
ScoreChoice showScoreScreen(Console& console, float score, std::size_t missedItems = 0);

// The score of a round of the missed items, out of the number asked, with the
// same offers; E again for those still missed.
ScoreChoice showRoundScoreScreen(Console& console, std::size_t right, std::size_t asked,
                                 std::size_t stillMissed);

// The score of a dictation, out of the number of items asked.
ScoreChoice showDictationScoreScreen(Console& console, std::size_t right, std::size_t asked);

}  // namespace vek
