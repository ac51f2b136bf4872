/*
 * Checks the arguments, reads the folder's progress, then prints either the table of units or one
 * unit's page. Arguments are judged before the clock or folder is touched, so a usage error reads
 * nothing. Notes on trouble go to the error stream and the figures to the output stream, so
 * redirected output holds figures alone. The screen's own row builders supply the text, and lineOf
 * turns each CP437 row into UTF-8 on its way out.
 */
#include "cli/progress_command.hpp"

#include "cli/command_output.hpp"
#include "cli/tool_context.hpp"
#include "console/clock.hpp"
#include "console/cp437.hpp"
#include "console/run_failure.hpp"
#include "console/terminal_text.hpp"
#include "material/file_names.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/progress_folder.hpp"
#include "material/progress/progress_table.hpp"
#include "material/progress/schedule.hpp"
#include "material/progress/score_chart.hpp"

#include <cstdint>
#include <ctime>

namespace vek {

namespace {

constexpr std::string_view usage = "usage: vek progress [UNIT]\n";
constexpr std::string_view description =
    "The figures of the progress screen, from the log of passes: a row a unit with\n"
    "its passes, best and last scores, box and the day it is next due; with UNIT,\n"
    "the chart of that unit's scores. Exit status: 0 done, 1 the log unreadable,\n"
    "2 bad usage.\n";

// A row of the screen as a line of text: its glyphs in UTF-8, no blanks at the end.
std::string lineOf(std::string_view row)
{
    // For "ab  " the last non-blank is at 1, so two bytes stay. A row empty or all blanks gives
    // npos, which wraps to 0 when 1 is added, and the result is an empty line.
    row = row.substr(0, row.find_last_not_of(' ') + 1);
    std::string utf8;
    // A char may be signed, and byte 196 would then read as -60; the cast keeps the code within 0
    // to 255.
    for (const char byte : row)
        utf8 += utf8Of(cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    return utf8;
}

void printAllUnits(const std::vector<UnitProgress>& units, UnitTitles& titles, std::string_view now,
                   const UnitSchedule& schedule, const OutputStream& out)
{
    out.line() << lineOf(progressHeading());
    // A unit can take more than one row, so progressRows returns a list and each entry becomes its
    // own line.
    for (const UnitProgress& unit : units)
        for (const std::string& row : progressRows(unit, titles.of(unit.unitText), now, schedule))
            out.line() << lineOf(row);
}

void printOneUnit(const UnitProgress& unit, UnitTitles& titles, std::string_view now,
                  const UnitSchedule& schedule, const OutputStream& out)
{
    out.line() << lineOf("Unit " + unit.unitText + "   " + titles.of(unit.unitText));
    for (const std::string& figures : unitFigures(unit, now))
        out.line() << lineOf(figures);
    for (const std::string& line : unitScheduleLines(unit, schedule))
        out.line() << lineOf(line);
    const auto drilled = unit.directionsDrilled();
    // With no pass in either direction the loop below runs zero times, so the empty chart is drawn
    // here instead.
    if (drilled.empty()) {
        out.line();
        for (const std::string& row : scoreChart({}))
            out.line() << lineOf(row);
    }
    // Each direction has its own chart: a pass one way says little of the other.
    for (const PassDirection direction : drilled) {
        out.line();
        // A lone chart goes without a label; the name is needed only to tell two apart.
        if (drilled.size() > 1) out.line() << lineOf(directionName(direction));
        for (const std::string& row : scoreChart(unit.in(direction).scores()))
            out.line() << lineOf(row);
    }
    const auto& missed = unit.missed;
    // Nothing missed ends the page here, before a heading with no rows under it.
    if (missed.empty()) return;
    out.line();
    out.line() << lineOf(missedHeading());
    for (const MissedCount& item : missed)
        out.line() << lineOf(missedRow(item));
}

}  // namespace

int runProgressCommand(const std::vector<std::string>& arguments, const ToolContext& tool)
{
    const OutputStream& out = tool.out;
    const OutputStream& err = tool.err;
    FileSystem& fileSystem = tool.fileSystem;
    // Help counts only as the sole argument: "3 --help" falls through to the count test and ends
    // as bad usage.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out.text(usage);
        out.text(description);
        return exitDone;
    }
    // A single "-" is no option name, so it passes this test and is turned away by the next one.
    if (arguments.size() == 1 && arguments[0].starts_with('-') && arguments[0] != "-") {
        err.line() << "vek: progress: unknown option '" << terminalSafe(arguments[0]) << "'";
        err.text(usage);
        return exitUsage;
    }
    if (arguments.size() > 1 ||
        (arguments.size() == 1 && (arguments[0].empty() || arguments[0].starts_with('-')))) {
        err.line() << "vek: progress: it takes one unit number at most";
        err.text(usage);
        return exitUsage;
    }
    // As the drill's unit prompt takes it: 40 digits are out of range, not a unit.
    if (arguments.size() == 1 && !isUnitNumberText(arguments[0])) {
        err.line() << "vek: progress: " << terminalSafe(arguments[0])
                   << " is not a unit number (1 and up)";
        err.text(usage);
        return exitUsage;
    }

    // The clock is read once: the day, the time text and the schedule all follow from this moment,
    // so a run across midnight cannot mix two dates.
    const std::time_t moment = tool.clock.now();
    const CalendarDate today = localDateOf(moment);
    FolderProgress progress;
    // The unit's file name is built from the argument, which has passed isUnitNumberText by now. A
    // RunFailure ends the run before any figure is printed.
    try {
        // The table lists no words; one unit's page lists its own.
        progress = arguments.empty()
                       ? readFolderProgress(fileSystem, today, {}, MissedWords::Left)
                       : readFolderProgress(fileSystem, today, {}, MissedWords::OfOneUnit,
                                            unitFileName(arguments[0]));
    } catch (const RunFailure&) {
        err.line() << "vek: progress: this folder cannot be read";
        return exitRefused;
    }
    // An unreadable log does not stop the run; it is noted here, passed to scheduleOf and
    // remembered for the exit status.
    if (progress.logUnreadable) err.line() << "vek: progress: " << logUnreadableNote;
    const std::size_t bad = progress.badLines;
    if (bad > 0) err.line() << unreadLinesNote("vek: progress", bad);

    const std::string now = localTimeText(moment);
    const UnitSchedule schedule = scheduleOf(progress.units, today, progress.logUnreadable);
    UnitTitles titles(fileSystem);
    if (arguments.empty()) {
        printAllUnits(progress.units, titles, now, schedule, out);
    } else {
        // unitNamed answers even for a number the folder does not know, so isKnownUnit has to
        // judge the result before a page is printed.
        const UnitProgress unit = unitNamed(progress, arguments[0]);
        if (!isKnownUnit(unit)) {
            err.line() << "vek: progress: " << unknownUnitNote(unit);
            return exitRefused;
        }
        printOneUnit(unit, titles, now, schedule, out);
    }
    // Only the log as a whole counts: single unread lines were noted above but leave the status at
    // exitDone.
    return progress.logUnreadable ? exitRefused : exitDone;
}

}  // namespace vek
