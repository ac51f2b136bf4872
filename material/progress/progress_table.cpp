/*
 * Lays out a unit's passes, scores and place in the schedule as lines of text, and turns a unit
 * number into its place in the title lists. progressHeading and progressRows build their columns
 * from the same widths, so a width changed here moves both together. Box and next day come from
 * the UnitSchedule: entryOf looks the unit up there, and a missing entry leaves blanks in a row or
 * drops the line from unitScheduleLines. Nothing is kept between calls, and the caller passes in
 * the current time as text.
 */
#include "material/progress/progress_table.hpp"

#include "console/ascii.hpp"
#include "material/counted_text.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/score_chart.hpp"
#include "material/unit/title_list_file.hpp"

#include <algorithm>

namespace vek {

namespace {

// The columns and gaps before the last column take 5+1+17+1+4+1+4*6+4+7+2 = 66 places. That leaves
// 14 of the 80 for the score strip, or for the 13 characters of "never drilled".
constexpr std::size_t unitWidth = 5;
constexpr std::size_t titleWidth = 17;
constexpr std::size_t modeWidth = 4;
constexpr std::size_t figureWidth = 6;
constexpr std::size_t boxWidth = 4;
constexpr std::size_t nextWidth = 7;
constexpr std::size_t missedFrenchWidth = 34;
constexpr std::size_t missedTypedWidth = 32;
constexpr std::string_view neverDrilled = "never drilled";
constexpr int setCount = 5;

// Cuts the end off or pads with spaces, so that the next column starts where it should. A byte is
// a column here, as the text is code page 437.
std::string fitted(std::string_view text, std::size_t width)
{
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

// Text that is too long loses its front and keeps its end: 123456 in five columns gives 23456.
std::string rightAligned(std::string_view text, std::size_t width)
{
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

// A missing value gives six blanks rather than a 0, which would read as a score.
std::string figure(std::optional<int> value)
{
    return rightAligned(value ? std::to_string(*value) : "", figureWidth);
}

// The letter the drill's direction screen takes for the mode.
std::string_view modeLetter(PassDirection direction)
{
    switch (direction) {
    case PassDirection::FrenchToEnglish:
        return "F";
    case PassDirection::Dictation:
        return "D";
    case PassDirection::EnglishToFrench:
        break;
    }
    return "E";
}

std::optional<int> daysSinceLast(const ScoreHistory& history, std::string_view now)
{
    const auto last = history.lastDate();
    const auto today = calendarDateOf(now);
    // Without a date on both sides there is no difference to show, and the callers leave the days
    // out.
    if (!last || !today) return std::nullopt;
    // A clock set back must not show a pass from the future.
    return std::max(static_cast<int>((*today - *last).count()), 0);
}

// The schedule's entry of the unit in that direction (none: never drilled);
// nothing for a unit whose file is gone.
const ScheduleEntry* entryOf(const UnitSchedule& schedule, const UnitProgress& unit,
                             std::optional<PassDirection> direction)
{
    // An empty direction equals the empty direction of a new unit's entry, which is how a unit
    // never drilled is found. The pointer leads into schedule.entries and holds as long as that
    // vector is left unchanged.
    for (const ScheduleEntry& entry : schedule.entries)
        if (entry.direction == direction && equalIgnoringAsciiCase(entry.unitFile, unit.unitFile))
            return &entry;
    return nullptr;
}

// A unit without an entry gets 4 + 7 = 11 blanks, so that the last column stays in line. A new
// unit has no box yet, but its next column can still say "new".
std::string boxAndNext(const ScheduleEntry* entry, const UnitSchedule& schedule)
{
    if (!entry) return std::string(boxWidth + nextWidth, ' ');
    return rightAligned(entry->isNew() ? "" : std::to_string(entry->place.box), boxWidth) +
           rightAligned(nextColumnText(*entry, schedule.today), nextWidth);
}

std::string drilledWhen(int days)
{
    if (days == 0) return "Drilled today";
    return "Drilled " + counted(static_cast<std::size_t>(days), "day") + " ago";
}

}  // namespace

std::string_view directionName(PassDirection direction)
{
    switch (direction) {
    case PassDirection::FrenchToEnglish:
        return "French to English";
    case PassDirection::Dictation:
        return "Dictation";
    case PassDirection::EnglishToFrench:
        break;
    }
    return "English to French";
}

std::string progressHeading()
{
    return rightAligned("Unit", unitWidth) + ' ' + fitted("Title", titleWidth) + ' ' +
           fitted("Mode", modeWidth) + ' ' + rightAligned("Passes", figureWidth) +
           rightAligned("Last", figureWidth) + rightAligned("Best", figureWidth) +
           rightAligned("Days", figureWidth) + rightAligned("Box", boxWidth) +
           rightAligned("Next", nextWidth) + "  Last 12";
}

std::vector<std::string> progressRows(const UnitProgress& unit, std::string_view title,
                                      std::string_view now, const UnitSchedule& schedule)
{
    const std::string named =
        rightAligned(unit.unitText, unitWidth) + ' ' + fitted(title, titleWidth) + ' ';
    const auto drilled = unit.directionsDrilled();
    // The blanks stand for mode, last, best and days, so the row keeps the heading's columns. The
    // empty direction asks entryOf for the entry of a new unit.
    if (drilled.empty())
        return {named + std::string(modeWidth + 1, ' ') + figure(0) +
                std::string(3 * figureWidth, ' ') +
                boxAndNext(entryOf(schedule, unit, std::nullopt), schedule) + "  " +
                std::string(neverDrilled)};
    std::vector<std::string> rows;
    for (const PassDirection direction : drilled) {
        const ScoreHistory& history = unit.in(direction);
        // The second direction stands under the first, its unit not written again.
        const std::string start = rows.empty() ? named : std::string(named.size(), ' ');
        // The space before the letter sets it under the second letter of "Mode".
        rows.push_back(start + fitted(" " + std::string(modeLetter(direction)), modeWidth) + ' ' +
                       figure(history.passes()) + figure(history.lastScore()) +
                       figure(history.bestScore()) + figure(daysSinceLast(history, now)) +
                       boxAndNext(entryOf(schedule, unit, direction), schedule) + "  " +
                       scoreStrip(history.scores()));
    }
    return rows;
}

std::vector<std::string> unitFigures(const UnitProgress& unit, std::string_view now)
{
    const auto drilled = unit.directionsDrilled();
    if (drilled.empty()) return {"Passes 0, never drilled"};
    std::vector<std::string> lines;
    for (const PassDirection direction : drilled) {
        const ScoreHistory& history = unit.in(direction);
        // Last and best are read without a check: this relies on directionsDrilled naming
        // directions that have at least one pass.
        std::string line = std::string(directionName(direction)) + "   Passes " +
                           std::to_string(history.passes()) + "   Last " +
                           std::to_string(*history.lastScore()) + "   Best " +
                           std::to_string(*history.bestScore());
        if (const auto days = daysSinceLast(history, now)) line += "   " + drilledWhen(*days);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> unitScheduleLines(const UnitProgress& unit, const UnitSchedule& schedule)
{
    std::vector<std::string> lines;
    for (const PassDirection direction : unit.directionsDrilled()) {
        const ScheduleEntry* entry = entryOf(schedule, unit, direction);
        if (!entry) continue;
        std::string line = std::string(directionName(direction)) + "   Box " +
                           std::to_string(entry->place.box) + "   ";
        // The sign picks the wording: 3 gives "Due 3 days ago", 0 "Due today", and a negative
        // count the date itself. daysOverdue gives 0 when there is no next day, so place.next is
        // set wherever the last branch reads it.
        const int overdue = daysOverdue(*entry, schedule.today);
        if (overdue > 0)
            line += "Due " + counted(static_cast<std::size_t>(overdue), "day") + " ago";
        else if (overdue == 0)
            line += "Due today";
        else
            line += "Due " + shortDateText(*entry->place.next);
        lines.push_back(line);
    }
    return lines;
}

// A unit whose file is gone stays known through its passes in the log.
bool isKnownUnit(const UnitProgress& unit)
{
    return unit.hasFile || unit.passes() > 0;
}

std::string unknownUnitNote(const UnitProgress& unit)
{
    return "no unit file " + unit.unitFile + " here and no pass of it in the log";
}

std::string missedHeading()
{
    return "Times  " + fitted("Missed most often", missedFrenchWidth) + "Last wrong answer";
}

std::string missedRow(const MissedCount& missed)
{
    // \xFA is a small dot: nothing was typed.
    const std::string typed = missed.lastTyped.empty() ? "\xFA" : missed.lastTyped;
    // Five columns and two spaces match the seven of "Times  " in missedHeading; with 34 and 32
    // more the row is 73 wide.
    return rightAligned(std::to_string(missed.times), 5) + "  " +
           fitted(missed.french, missedFrenchWidth) + fitted(typed, missedTypedWidth);
}

std::optional<TitlePlace> titlePlaceOf(std::string_view unitText)
{
    // A title list's places stand for FR1.DAT to FR20.DAT, not for FR01.DAT or
    // FR7b.DAT, however those read as numbers.
    if (unitText.empty() || unitText.size() > 3 || unitText.front() == '0') return std::nullopt;
    // Three digits at most keep the number under 1000, and a first digit other than 0 keeps it at
    // 1 or more, so number - 1 below does not go negative.
    int number = 0;
    for (const char c : unitText) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number > unitsPerSet * setCount) return std::nullopt;
    // Sets count from 1 and places from 0. With 20 units a set, 21 is set 2, place 0, and 100 is
    // set 5, place 19.
    return TitlePlace{(number - 1) / unitsPerSet + 1,
                      static_cast<std::size_t>((number - 1) % unitsPerSet)};
}

}  // namespace vek
