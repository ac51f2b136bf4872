#include "drill/lesson/due_units.hpp"

#include "console/clock.hpp"
#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/progress_folder.hpp"

namespace vek {

std::optional<UnitSchedule> todaysSchedule(Console& console)
{
    const CalendarDate today = localDateOf(console.clock().now());
    try {
        const FolderProgress progress =
            readFolderProgress(console.fileSystem(), today, {}, MissedWords::Left);
        return scheduleOf(progress.units, today, progress.logUnreadable);
    } catch (const RunFailure&) {
        return std::nullopt;
    }
}

std::optional<DueUnit> firstDueUnit(const UnitSchedule& schedule)
{
    for (const std::size_t i : schedule.dueToday) {
        const ScheduleEntry& entry = schedule.entries[i];
        if (entry.direction == PassDirection::Dictation) continue;
        return DueUnit{entry.unitText, entry.direction};
    }
    return std::nullopt;
}

}  // namespace vek
