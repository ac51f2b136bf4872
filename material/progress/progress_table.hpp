#pragma once

#include "material/progress/unit_progress.hpp"

#include <string>
#include <string_view>

namespace vek {

// The rows the progress screen and the progress command both show, in code
// page 437, at most 80 columns wide. `now` is a local time text, for the days
// since the last pass.

std::string progressHeading();
std::string progressRow(const UnitProgress& unit, std::string_view title, std::string_view now);

// One line of figures for the page of a single unit.
std::string unitFigures(const UnitProgress& unit, std::string_view now);

std::string missedHeading();
std::string missedRow(const MissedCount& missed);

// The set a unit of that number belongs to (20 units a set) and its place in
// the set's title list (from 0); nothing for a unit outside sets 1 to 5.
struct TitlePlace {
    int set = 0;
    std::size_t place = 0;
};
std::optional<TitlePlace> titlePlaceOf(std::string_view unitText);

}  // namespace vek
