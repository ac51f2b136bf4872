#pragma once

#include "material/unit/title_list_file.hpp"

namespace vek {

// The titles of the last title list read; places a shorter list did not reach
// keep the titles of an earlier one.
struct TitleList {
    TitlePlaces titles;
};

}  // namespace vek
