#pragma once

#include <array>
#include <string>

namespace vek {

// The titles of the last title list read; places a shorter list did not reach
// keep the titles of an earlier one.
struct TitleList {
    std::array<std::string, 20> titles;
};

}  // namespace vek
