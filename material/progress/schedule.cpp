#include "material/progress/schedule.hpp"

#include <algorithm>
#include <array>

namespace vek {

namespace {

constexpr int topBox = 6;
constexpr int upScore = 18;
constexpr int keepScore = 15;
constexpr std::array<int, topBox> daysInBox = {1, 2, 4, 8, 16, 32};

constexpr std::array<std::string_view, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::optional<CalendarDate> dateOfTime(const std::string& time)
{
    if (time.empty()) return std::nullopt;
    return calendarDateOf(time);
}

std::string plural(int count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

// 7, 12 and 3.
std::string listed(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

BoxPlace boxPlaceOf(const std::vector<int>& scores, std::optional<CalendarDate> lastPass,
                    CalendarDate today)
{
    BoxPlace place;
    for (const int score : scores) {
        if (score >= upScore)
            place.box = std::min(place.box + 1, topBox);
        else if (score >= keepScore)
            place.box = std::max(place.box, 1);
        else
            place.box = 1;
    }
    if (place.box == 0) return place;
    // A clock set back must not put the unit out of reach.
    const CalendarDate from = lastPass ? std::min(*lastPass, today) : today;
    place.next = from + std::chrono::days(daysInBox[static_cast<std::size_t>(place.box - 1)]);
    return place;
}

int daysOverdue(const ScheduleEntry& entry, CalendarDate today)
{
    if (!entry.place.next) return 0;
    return static_cast<int>((today - *entry.place.next).count());
}

UnitSchedule scheduleOf(const std::vector<UnitProgress>& units, CalendarDate today)
{
    UnitSchedule schedule;
    schedule.today = today;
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
        bool firstPassToday = true;
        for (const PassDirection direction : drilled) {
            const ScoreHistory& history = unit.in(direction);
            const auto first = dateOfTime(history.firstTime);
            if (first && *first < today) firstPassToday = false;
            entry.direction = direction;
            entry.place = boxPlaceOf(history.scores, dateOfTime(history.lastTime), today);
            entry.lastScore = history.lastScore();
            schedule.entries.push_back(entry);
        }
        if (firstPassToday) ++begunToday;
    }

    std::vector<std::size_t> due;
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < schedule.entries.size(); ++i) {
        const ScheduleEntry& entry = schedule.entries[i];
        if (entry.isNew())
            fresh.push_back(i);
        else if (daysOverdue(entry, today) >= 0)
            due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return daysOverdue(schedule.entries[a], today) > daysOverdue(schedule.entries[b], today);
    });
    const auto newToday =
        static_cast<std::size_t>(std::clamp(newUnitsPerDay - begunToday, 0, newUnitsPerDay));
    fresh.resize(std::min(fresh.size(), newToday));
    schedule.dueToday = due;
    schedule.dueToday.insert(schedule.dueToday.end(), fresh.begin(), fresh.end());
    for (const std::size_t i : schedule.dueToday)
        schedule.entries[i].dueToday = true;
    return schedule;
}

std::string nextLine(const ScheduleEntry& entry, CalendarDate today)
{
    std::string line = entry.unitFile + "  ";
    if (entry.isNew()) return line + (entry.dueToday ? "new" : "new, not today");
    const int overdue = daysOverdue(entry, today);
    if (overdue > 0)
        line += "due " + plural(overdue, "day", "days") + " ago";
    else if (overdue == 0)
        line += "due today";
    else
        line += "due " + dateText(*entry.place.next);
    line += "  box " + std::to_string(entry.place.box) + "  last " +
            std::to_string(entry.lastScore.value_or(0)) + "/20";
    if (entry.direction == PassDirection::FrenchToEnglish) line += "  French to English";
    if (entry.direction == PassDirection::Dictation) line += "  dictation";
    return line;
}

std::string nextColumnText(const ScheduleEntry& entry, CalendarDate today)
{
    if (entry.isNew()) return entry.dueToday ? "new" : "";
    const int overdue = daysOverdue(entry, today);
    if (overdue > 0) return "due";
    if (overdue == 0) return "today";
    const std::chrono::year_month_day day(*entry.place.next);
    return std::to_string(static_cast<unsigned>(day.day())) + ' ' +
           std::string(monthNames[static_cast<unsigned>(day.month()) - 1]);
}

std::string dueTodayLine(const UnitSchedule& schedule, std::size_t width)
{
    std::vector<std::string> due;
    std::vector<std::string> fresh;
    for (const std::size_t i : schedule.dueToday) {
        const ScheduleEntry& entry = schedule.entries[i];
        auto& names = entry.isNew() ? fresh : due;
        if (std::find(names.begin(), names.end(), entry.unitText) == names.end())
            names.push_back(entry.unitText);
    }
    const auto line = [](std::vector<std::string> dueNames,
                         const std::vector<std::string>& newNames, std::size_t more) {
        if (dueNames.empty() && newNames.empty()) return std::string("Due today: nothing");
        if (more > 0) dueNames.push_back(std::to_string(more) + " more");
        std::string text = "Due today: " + (dueNames.empty() ? "none" : listed(dueNames));
        if (!newNames.empty()) text += " (new: " + listed(newNames) + ')';
        return text;
    };
    // The most overdue stay named when they do not all fit.
    std::size_t more = 0;
    std::string text = line(due, fresh, more);
    while (text.size() > width && !due.empty()) {
        due.pop_back();
        text = line(due, fresh, ++more);
    }
    return text;
}

}  // namespace vek
