/*
 * Asks the schedule cache for the console's local day, then picks from a schedule the first due
 * entry that is not a dictation.
 */
#include "drill/lesson/due_units.hpp"

#include "console/clock.hpp"
#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "material/progress/local_time.hpp"

namespace vek {

std::optional<UnitSchedule> todaysSchedule(Console& console, ScheduleCache& cache)
{
    const CalendarDate today = localDateOf(console.clock().now());
    try {
        return cache.today(console.fileSystem(), today);
    } catch (const RunFailure&) {
        // A RunFailure ends here as an empty result instead of reaching the caller.
        return std::nullopt;
    }
}

std::optional<DueUnit> firstDueUnit(const UnitSchedule& schedule)
{
    for (const std::size_t i : schedule.dueToday) {
        // dueToday holds indices into entries, and its order decides which unit wins.
        const ScheduleEntry& entry = schedule.entries[i];
        if (entry.direction == PassDirection::Dictation) continue;
        return DueUnit{entry.unitText, entry.direction};
    }
    return std::nullopt;
}

}  // namespace vek
