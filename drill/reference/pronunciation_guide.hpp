#pragma once

namespace vek {

class Console;

// The five pages of the pronunciation guide; returns when the learner leaves it.
void showPronunciationGuide(Console& console);

}  // namespace vek
