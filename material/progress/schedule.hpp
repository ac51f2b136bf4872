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

// The passes of one unit in one direction in the order the rule takes them,
// from those in the order of the log: by date, the latest last, passes of one
// day in the order of the log. A pass dated after today was made on a clock set
// wrong: it stands on the day of the next pass logged after it that is not,
// just before that pass, or on today when there is none.
std::vector<DatedScore> inPassOrder(std::vector<DatedScore> logged, CalendarDate today);

// The rule, as box trainers have it, pass by pass from box 0 in pass order. A
// pass moves its unit up a box only when it is the unit's first pass, or when
// it is made on or after the unit's due day; earlier passes are practice. A
// pass of 18 or more moves the unit up one box (at most box 6), 15 to 17 keeps
// its box (at least box 1). A pass below 15 puts the unit back to box 1, on
// any day; a pass of 15 or more before the due day changes nothing. Box b is
// due 1, 2, 4, 8, 16 or 32 days (box 1 to 6) after the pass that put it
// there. A unit whose last pass is dated after today is due today.
BoxPlace boxPlaceOf(const std::vector<DatedScore>& logged, CalendarDate today);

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
    // Units due today (each counted once): from newUnitsBrake on, no new unit
    // is offered.
    int dueUnits = 0;
    bool logUnreadable = false;  // nothing can be told, and no new unit offered
};

inline constexpr int newUnitsPerDay = 2;
inline constexpr int newUnitsBrake = 3;

// Units without a file are left out: what is gone cannot be drilled.
UnitSchedule scheduleOf(const std::vector<UnitProgress>& units, CalendarDate today,
                        bool logUnreadable = false);

// How many days the entry is overdue: 0 when due today, less when not yet due.
int daysOverdue(const ScheduleEntry& entry, CalendarDate today);

// A date as the screens and the commands write it: 3 May. The schedule looks
// no more than 32 days ahead, so the year goes without saying.
std::string shortDateText(CalendarDate date);

// due 3 days ago, due today, due 3 May.
std::string dueText(const ScheduleEntry& entry, CalendarDate today);

// The line of vek next, the unit named as the screens name it:
// 7  The House  English to French  due today  box 1  last 12/20.
std::string nextLine(const ScheduleEntry& entry, CalendarDate today, std::string_view title);

// For the progress table: "due", "today", "new" or the date (3 May); empty for
// a new unit that is not among today's.
std::string nextColumnText(const ScheduleEntry& entry, CalendarDate today);

// Due today: 9, 7 French to English, 3 (new: 1, 2), or "(new units wait
// while 3 are due)". Each unit named once in each direction it is due in; the
// least overdue give way to "5 more" beyond the width.
std::string dueTodayLine(const UnitSchedule& schedule, std::size_t width = 78);

}  // namespace vek
