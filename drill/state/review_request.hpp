#pragma once

#include "material/progress/review_choice.hpp"

#include <vector>

namespace vek {

// "Drill these items as a review round" from the progress screen: thrown,
// caught by the main loop, which runs the round as it runs a lesson.
struct StartReviewRound {
    std::vector<ReviewItem> items;  // 1 to 20
};

}  // namespace vek
