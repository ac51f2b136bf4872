#pragma once

#include <cstddef>

namespace vek {

class Console;

enum class ScoreChoice { Continue, Repeat, MissedItems };

// The score of a finished pass and the offer to repeat it. With missed items
// to offer (the coach), a row above the prompt offers E for a round of them.
// A pass the log could not take is said on a row of its own.
ScoreChoice showScoreScreen(Console& console, float score, std::size_t missedItems = 0,
                            bool passLogged = true);

// The score of a review round: as a lesson's when it asked 20 items, else
// "2 of 3", the serenade named only when 15 is within reach.
ScoreChoice showReviewScoreScreen(Console& console, std::size_t right, std::size_t asked,
                                  std::size_t missedItems, bool passLogged);

// The score of a round of the missed items, out of the number asked, with the
// same offers; E again for those still missed.
ScoreChoice showRoundScoreScreen(Console& console, std::size_t right, std::size_t asked,
                                 std::size_t stillMissed);

// The score of a dictation, out of the number of items asked.
ScoreChoice showDictationScoreScreen(Console& console, std::size_t right, std::size_t asked,
                                     bool passLogged);

}  // namespace vek
