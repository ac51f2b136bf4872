/*
 * Works out from the logged passes which box each drilled direction of a unit is in, when it falls
 * due and what to drill today, then puts the result into words. scheduleOf leads: boxPlaceOf
 * replays a direction's passes in the order inPassOrder gives them, then the due entries are
 * sorted and new units added up to the day's allowance. The text functions read the entries and
 * their dueToday marks, so they need a schedule that scheduleOf has finished. Today's date is
 * passed in throughout, and no clock is read here.
 */
#include "material/progress/schedule.hpp"

#include "material/counted_text.hpp"
#include "material/progress/progress_table.hpp"

#include <algorithm>
#include <array>

namespace vek {

namespace {

// A score of 18 or more moves up a box, 15 to 17 keeps the box, and less than 15 goes back to box
// 1.
constexpr int topBox = 6;
constexpr int upScore = 18;
constexpr int keepScore = 15;
// Indexed by the box less one: box 1 waits 1 day, box 6 waits 32. Raising topBox without adding a
// wait here would give the new box 0 days.
constexpr std::array<int, topBox> daysInBox = {1, 2, 4, 8, 16, 32};

constexpr std::array<std::string_view, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// 9, 7 French to English, 3: a unit name may hold words of its own.
std::string joinedByCommas(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

constexpr std::string_view dueUnknown =
    "Due today: cannot tell, as the log of passes cannot be read";

}  // namespace

std::vector<DatedScore> inPassOrder(std::vector<DatedScore> logged, CalendarDate today)
{
    // Walking from the newest line back, a pass dated after today takes the date of the nearest
    // later line with a believable one, or today when none follows. With today 10 May and lines of
    // 3 May, 20 June and 5 May, the middle one becomes 5 May. Passes marked by an earlier call
    // lend their date to no other.
    std::optional<CalendarDate> nextSound;
    for (auto pass = logged.rbegin(); pass != logged.rend(); ++pass) {
        if (pass->date > today) {
            pass->afterToday = true;
            pass->date = nextSound.value_or(today);
        } else if (!pass->afterToday) {
            nextSound = pass->date;
        }
    }
    // The sort must be stable: a pass given its neighbour's date has to stay in front of that
    // neighbour, as it was logged.
    std::stable_sort(logged.begin(), logged.end(),
                     [](const DatedScore& a, const DatedScore& b) { return a.date < b.date; });
    return logged;
}

BoxPlace boxPlaceOf(const std::vector<DatedScore>& logged, CalendarDate today)
{
    // Box 0 means no pass yet. Scores of 19 on 1 May, 18 on 2 May and 12 on 3 May give box 1 due 2
    // May, box 2 due 4 May, then box 1 due 4 May. An empty log leaves box 0 and no next day.
    BoxPlace place;
    const auto passes = inPassOrder(logged, today);
    for (const DatedScore& pass : passes) {
        // The test for box 0 must come first, as place.next is empty until a pass has been placed.
        // A pass before the due day can only send the unit back to box 1; otherwise it changes
        // neither box nor next day.
        const bool counts = place.box == 0 || pass.date >= *place.next;
        if (pass.score < keepScore)
            place.box = 1;
        else if (!counts)
            continue;  // practice
        else if (pass.score >= upScore)
            place.box = std::min(place.box + 1, topBox);
        else
            place.box = std::max(place.box, 1);
        place.next =
            pass.date + std::chrono::days(daysInBox[static_cast<std::size_t>(place.box - 1)]);
    }
    if (!passes.empty() && passes.back().afterToday) place.next = today;
    return place;
}

int daysOverdue(const ScheduleEntry& entry, CalendarDate today)
{
    // Above 0 is days late, below 0 days still to go. The 0 for an entry without a next day looks
    // like due today, so callers test isNew first.
    if (!entry.place.next) return 0;
    return static_cast<int>((today - *entry.place.next).count());
}

UnitSchedule scheduleOf(const std::vector<UnitProgress>& units, CalendarDate today,
                        bool logUnreadable)
{
    UnitSchedule schedule;
    schedule.today = today;
    schedule.logUnreadable = logUnreadable;
    int begunToday = 0;
    for (const UnitProgress& unit : units) {
        if (!unit.hasFile) continue;
        ScheduleEntry entry;
        entry.unitFile = unit.unitFile;
        entry.unitText = unit.unitText;
        const auto drilled = unit.directionsDrilled();
        if (drilled.empty()) {
            schedule.entries.push_back(entry);
            continue;
        }
        // A unit counts against today's allowance unless one of its directions was begun earlier.
        // Starting French to English today on a unit drilled yesterday uses up nothing.
        bool firstPassToday = true;
        for (const PassDirection direction : drilled) {
            const ScoreHistory& history = unit.in(direction);
            const auto first = history.firstDate();
            if (first && *first < today) firstPassToday = false;
            // The same entry is filled again for each direction, so every field that depends on
            // the direction has to be set here.
            entry.direction = direction;
            entry.place = boxPlaceOf(history.dated, today);
            entry.lastScore = history.lastScore();
            schedule.entries.push_back(entry);
        }
        if (firstPassToday) ++begunToday;
    }

    // Both lists hold positions in schedule.entries, not pointers, so dueToday stays valid when
    // the schedule is copied or moved.
    std::vector<std::size_t> due;
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < schedule.entries.size(); ++i) {
        const ScheduleEntry& entry = schedule.entries[i];
        if (entry.isNew())
            fresh.push_back(i);
        else if (daysOverdue(entry, today) >= 0)
            due.push_back(i);
    }
    // Longest overdue first, and equals in the order of the units; dueTodayLine relies on this
    // when it shortens from the end.
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return daysOverdue(schedule.entries[a], today) > daysOverdue(schedule.entries[b], today);
    });
    // A unit due in two directions counts once towards the brake. The views point into the
    // entries' own strings.
    std::vector<std::string_view> dueNames;
    for (const std::size_t i : due)
        if (std::find(dueNames.begin(), dueNames.end(), schedule.entries[i].unitFile) ==
            dueNames.end())
            dueNames.push_back(schedule.entries[i].unitFile);
    schedule.dueUnits = static_cast<int>(dueNames.size());
    // New units wait while old ones pile up, and when the log tells nothing.
    const bool braked = schedule.dueUnits >= newUnitsBrake || logUnreadable;
    // The clamp matters when more units were begun today than the allowance: a negative number
    // turned into size_t would let every new unit in.
    const auto newToday =
        braked
            ? std::size_t{0}
            : static_cast<std::size_t>(std::clamp(newUnitsPerDay - begunToday, 0, newUnitsPerDay));
    fresh.resize(std::min(fresh.size(), newToday));
    schedule.dueToday = due;
    schedule.dueToday.insert(schedule.dueToday.end(), fresh.begin(), fresh.end());
    for (const std::size_t i : schedule.dueToday)
        schedule.entries[i].dueToday = true;
    return schedule;
}

std::string shortDateText(CalendarDate date)
{
    const std::chrono::year_month_day day(date);
    return std::to_string(static_cast<unsigned>(day.day())) + ' ' +
           std::string(monthNames[static_cast<unsigned>(day.month()) - 1]);
}

std::string dueText(const ScheduleEntry& entry, CalendarDate today)
{
    const int overdue = daysOverdue(entry, today);
    if (overdue > 0) return "due " + counted(static_cast<std::size_t>(overdue), "day") + " ago";
    if (overdue == 0) return "due today";
    return "due " + shortDateText(*entry.place.next);
}

std::string nextLine(const ScheduleEntry& entry, CalendarDate today, std::string_view title)
{
    std::string line = entry.unitText + "  ";
    if (!title.empty()) line += std::string(title) + "  ";
    // A new entry has no direction to read, so it must return before the line below.
    if (entry.isNew()) return line + (entry.dueToday ? "new" : "new, not today");
    return line + std::string(directionName(*entry.direction)) + "  " + dueText(entry, today) +
           "  box " + std::to_string(entry.place.box) + "  last " +
           std::to_string(entry.lastScore.value_or(0)) + "/20";
}

std::string nextColumnText(const ScheduleEntry& entry, CalendarDate today)
{
    if (entry.isNew()) return entry.dueToday ? "new" : "";
    const int overdue = daysOverdue(entry, today);
    if (overdue > 0) return "due";
    if (overdue == 0) return "today";
    return shortDateText(*entry.place.next);
}

std::string dueTodayLine(const UnitSchedule& schedule, std::size_t width)
{
    if (schedule.logUnreadable) return std::string(dueUnknown);
    std::vector<std::string> due;
    std::vector<std::string> fresh;
    for (const std::size_t i : schedule.dueToday) {
        const ScheduleEntry& entry = schedule.entries[i];
        auto& names = entry.isNew() ? fresh : due;
        // English to French is the unmarked case, and new units have no direction at all, so both
        // show the bare unit: "9, 9 French to English" is one unit due both ways.
        const std::string name =
            entry.unitText + (entry.direction == PassDirection::FrenchToEnglish
                                  ? " French to English"
                              : entry.direction == PassDirection::Dictation ? " dictation"
                                                                            : "");
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    const std::string after =
        schedule.dueUnits >= newUnitsBrake
            ? " (new units wait while " + std::to_string(schedule.dueUnits) + " are due)"
        : fresh.empty() ? std::string()
                        : " (new: " + joinedByCommas(fresh) + ')';
    // The names are taken by value, so the count added at the end does not get into the list that
    // the loop below shortens.
    const auto line = [&](std::vector<std::string> dueNames, std::size_t more) {
        if (dueNames.empty() && fresh.empty()) return std::string("Due today: nothing");
        if (more > 0) dueNames.push_back(std::to_string(more) + " more");
        return "Due today: " + (dueNames.empty() ? std::string("none") : joinedByCommas(dueNames)) +
               after;
    };
    // The most overdue stay named when they do not all fit.
    std::size_t more = 0;
    std::string text = line(due, more);
    // The whole line is built again after each name dropped, as the count takes room too: 9, 7, 3
    // becomes "9, 7, 1 more", then "9, 2 more".
    while (text.size() > width && !due.empty()) {
        due.pop_back();
        text = line(due, ++more);
    }
    return text;
}

}  // namespace vek
