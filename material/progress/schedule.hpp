#pragma once

#include "material/progress/local_time.hpp"
#include "material/progress/unit_progress.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vek {

// Where a unit stands in one direction: its box and the day it is due.
struct BoxPlace {
    int box = 0;                       // 0: never drilled; 1 to 6
    std::optional<CalendarDate> next;  // none when never drilled
    bool operator==(const BoxPlace&) const = default;
};

// The rule, pass by pass from box 0: 18 or more moves the unit up one box (at
// most box 6), 15 to 17 keeps its box (at least box 1), less than 15 puts it
// back to box 1. Box b is due 1, 2, 4, 8, 16 or 32 days (box 1 to 6) after the
// date of its last pass; a last pass dated after today counts as today's.
BoxPlace boxPlaceOf(const std::vector<int>& scores, std::optional<CalendarDate> lastPass,
                    CalendarDate today);

// One line of the schedule: a unit in a direction it was drilled in, or a unit
// never drilled.
struct ScheduleEntry {
    std::string unitFile;
    std::string unitText;
    std::optional<PassDirection> direction;  // none when never drilled
    BoxPlace place;
    std::optional<int> lastScore;
    bool dueToday = false;  // overdue, due today, or one of today's new units

    bool isNew() const { return !direction; }
};

struct UnitSchedule {
    CalendarDate today;
    // Every unit whose file is here, in number order; one entry for each
    // direction it was drilled in.
    std::vector<ScheduleEntry> entries;
    // Indexes into entries: due units, most overdue first (ties in number
    // order), then new units in number order, no more than newUnitsPerDay less
    // those already begun today.
    std::vector<std::size_t> dueToday;
};

inline constexpr int newUnitsPerDay = 2;

// Units without a file are left out: what is gone cannot be drilled.
UnitSchedule scheduleOf(const std::vector<UnitProgress>& units, CalendarDate today);

// How many days the entry is overdue: 0 when due today, less when not yet due.
int daysOverdue(const ScheduleEntry& entry, CalendarDate today);

// The line of vek next: FR7.DAT  due 3 days ago  box 2  last 14/20.
std::string nextLine(const ScheduleEntry& entry, CalendarDate today);

// For the progress table: "due", "today", "new" or the date (3 May); empty for
// a new unit that is not among today's.
std::string nextColumnText(const ScheduleEntry& entry, CalendarDate today);

// Due today: 7, 12 and 3 (new: 4). Each unit named once; the least overdue
// give way to "and 5 more" beyond the width.
std::string dueTodayLine(const UnitSchedule& schedule, std::size_t width = 78);

}  // namespace vek
