#pragma once

#include "material/progress/schedule.hpp"
#include "material/progress/schedule_cache.hpp"

#include <optional>
#include <string>

namespace vek {

class Console;

// Today's schedule of the folder, read from the log of passes on the console's
// day, or kept from the last time while the log is as it was; nothing when the
// folder cannot be listed.
std::optional<UnitSchedule> todaysSchedule(Console& console, ScheduleCache& cache);

// The unit ENTER alone starts at the unit prompt: the first due today that a
// lesson can drill (a dictation cannot), in the direction it is due in.
struct DueUnit {
    std::string unitText;
    std::optional<PassDirection> direction;  // none for a new unit: the settings' own
};
std::optional<DueUnit> firstDueUnit(const UnitSchedule& schedule);

}  // namespace vek
