#pragma once

#include "material/unit/unit_item.hpp"

#include <array>
#include <optional>
#include <string>

namespace vek {

struct LessonState {
    float itemNumber = 1;
    float score = 0;
    float praiseNumber = 0;
    // For the log: the last wrong answer (normalised) of each item that has
    // not scored in this pass.
    std::array<std::optional<std::string>, itemsPerUnit> wrongAnswers;
};

}  // namespace vek
