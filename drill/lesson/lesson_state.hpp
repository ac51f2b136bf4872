/*
 * Counters for one pass; itemNumber starts at 1, not 0.
 */
#pragma once

namespace vek {

struct LessonState {
    float itemNumber = 1;
    float score = 0;
    float praiseNumber = 0;
};

}  // namespace vek
