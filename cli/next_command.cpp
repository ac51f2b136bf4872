/*
 * Prints the units to practise today, or with --all every unit in the schedule. The date is taken
 * once and used throughout: readFolderProgress reads the folder with it, and scheduleOf makes the
 * entries and the list of those due. An unreadable folder or log ends the run, while single bad
 * log lines are only reported. Both listings word their entries through one lambda, so they look
 * alike.
 */
#include "cli/next_command.hpp"

#include "cli/command_output.hpp"
#include "cli/tool_context.hpp"
#include "console/clock.hpp"
#include "console/cp437_utf8.hpp"
#include "console/run_failure.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/progress_folder.hpp"
#include "material/progress/schedule.hpp"
#include "material/progress/schedule_words.hpp"

namespace vek {

namespace {

constexpr std::string_view usage =
    "usage: vek next [--all]\n"
    "The units due today, most overdue first, then at most two new ones a day;\n"
    "--all: every unit with its box and the day it is due.\n";

// The unit due soonest after today, for a day with nothing due.
const ScheduleEntry* soonest(const UnitSchedule& schedule)
{
    // Entries without a next date are passed over, and the result is null when none has one. Of
    // equal dates the first entry stays, as the test is a strict less-than. Nothing is compared
    // with today: the caller asks only when dueToday is empty.
    const ScheduleEntry* found = nullptr;
    for (const ScheduleEntry& entry : schedule.entries)
        if (entry.place.next && (!found || *entry.place.next < *found->place.next)) found = &entry;
    return found;
}

}  // namespace

int runNextCommand(const std::vector<std::string>& arguments, const ToolContext& tool)
{
    // Help counts only as the sole argument; "--all --help" is bad usage.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        // The page the progress screen shows with H, as it is there.
        tool.out.text(usage);
        tool.out.text("\n");
        tool.out.text(scheduleWordsTitle);
        tool.out.text("\n");
        for (const std::string_view line : scheduleWords) {
            tool.out.text(line);
            tool.out.text("\n");
        }
        return exitDone;
    }
    const bool all = arguments.size() == 1 && arguments[0] == "--all";
    if (arguments.size() > 1 || (arguments.size() == 1 && !all)) {
        tool.err.text(usage);
        return exitUsage;
    }

    const CalendarDate today = localDateOf(tool.clock.now());
    FolderProgress progress;
    try {
        progress = readFolderProgress(tool.fileSystem, today, {}, MissedWords::Left);
    } catch (const RunFailure&) {
        tool.err.line() << "vek: next: this folder cannot be read";
        return exitRefused;
    }
    if (progress.logUnreadable) {
        tool.err.line() << "vek: next: " << logUnreadableNote;
        return exitRefused;
    }
    const std::size_t bad = progress.badLines;
    // Goes to the error output and leaves the exit status alone.
    if (bad > 0) tool.err.line() << unreadLinesNote("vek: next", bad);

    const UnitSchedule schedule = scheduleOf(progress.units, today);
    UnitTitles titles(tool.fileSystem);
    const auto lineOf = [&](const ScheduleEntry& entry) {
        return utf8FromCp437(nextLine(entry, today, titles.of(entry.unitText)));
    };
    // A folder without units is no failure.
    if (schedule.entries.empty()) {
        tool.out.line() << "No unit files in " << tool.dataFolder << '.';
        return exitDone;
    }
    if (all) {
        for (const ScheduleEntry& entry : schedule.entries)
            tool.out.line() << lineOf(entry);
        return exitDone;
    }
    // dueToday holds indexes into schedule.entries, so its order, not that of entries, is the
    // order printed.
    for (const std::size_t i : schedule.dueToday)
        tool.out.line() << lineOf(schedule.entries[i]);
    if (schedule.dueToday.empty()) {
        OutputLine line = tool.out.line();
        line << "Nothing is due today.";
        if (const ScheduleEntry* next = soonest(schedule))
            line << " Next: " << utf8FromCp437(next->unitText) << " on "
                 << shortDateText(*next->place.next) << '.';
    }
    return exitDone;
}

}  // namespace vek
