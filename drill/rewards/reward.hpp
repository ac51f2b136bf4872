#pragma once

namespace vek {

class Console;
class PraiseGenerator;
struct LessonState;

// Banner for an odd item, a praise line held for a flash pause for an even one
// (its number goes into the lesson state). Returns on an 80-column screen.
void showReward(Console& console, float itemNumber, float flashTime, LessonState& lesson,
                PraiseGenerator& generator);

}  // namespace vek
