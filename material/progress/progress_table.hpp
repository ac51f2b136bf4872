#pragma once

#include "material/progress/schedule.hpp"
#include "material/progress/unit_progress.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vek {

// The rows the progress screen and the progress command both show, in code
// page 437, at most 80 columns wide. `now` is a local time text, for the days
// since the last pass; the schedule gives each row its box and next day.

std::string_view directionName(PassDirection direction);  // English to French

std::string progressHeading();
// A row for each direction the unit was drilled in, one when never drilled.
std::vector<std::string> progressRows(const UnitProgress& unit, std::string_view title,
                                      std::string_view now, const UnitSchedule& schedule);

// A line for each direction the unit was drilled in: English to French   Box 2
// Due 2026-05-03; none when it was never drilled or its file is gone.
std::vector<std::string> unitScheduleLines(const UnitProgress& unit, const UnitSchedule& schedule);

// A line of figures for each direction, for the page of a single unit.
std::vector<std::string> unitFigures(const UnitProgress& unit, std::string_view now);

// A unit the learner named that has neither a file nor a pass; the note says so,
// without a capital or a full stop.
bool isKnownUnit(const UnitProgress& unit);
std::string unknownUnitNote(const UnitProgress& unit);

std::string missedHeading();
std::string missedRow(const MissedCount& missed);

// The set a unit of that number belongs to (20 units a set) and its place in
// the set's title list (from 0); nothing for a unit outside sets 1 to 5 and
// for a name that is not the plain number (03, 7b).
struct TitlePlace {
    int set = 0;
    std::size_t place = 0;
};
std::optional<TitlePlace> titlePlaceOf(std::string_view unitText);

}  // namespace vek
