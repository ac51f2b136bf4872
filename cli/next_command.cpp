#include "cli/next_command.hpp"

#include "cli/command_output.hpp"
#include "cli/tool_context.hpp"
#include "console/cp437_utf8.hpp"
#include "console/run_failure.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/progress_folder.hpp"
#include "material/progress/schedule.hpp"

#include <ctime>
#include <ostream>

namespace vek {

namespace {

constexpr std::string_view usage =
    "usage: vek next [--all]\n"
    "The units due today, most overdue first, then at most two new ones a day;\n"
    "--all: every unit with its box and the day it is due.\n";

// The unit due soonest after today, for a day with nothing due.
const ScheduleEntry* soonest(const UnitSchedule& schedule)
{
    const ScheduleEntry* found = nullptr;
    for (const ScheduleEntry& entry : schedule.entries)
        if (entry.place.next && (!found || *entry.place.next < *found->place.next)) found = &entry;
    return found;
}

}  // namespace

int runNextCommand(const std::vector<std::string>& arguments, const ToolContext& tool)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        tool.out << usage;
        return exitDone;
    }
    const bool all = arguments.size() == 1 && arguments[0] == "--all";
    if (arguments.size() > 1 || (arguments.size() == 1 && !all)) {
        tool.err << usage;
        return exitUsage;
    }

    FolderProgress progress;
    try {
        progress = readFolderProgress(tool.fileSystem, noMissedItems);
    } catch (const RunFailure&) {
        tool.err << "vek next: this folder cannot be read\n";
        return exitRefused;
    }
    if (progress.logUnreadable) {
        tool.err << "vek next: " << logUnreadableNote << '\n';
        return exitRefused;
    }
    const std::size_t bad = progress.badLines;
    if (bad > 0) tool.err << unreadLinesNote("vek next", bad) << '\n';

    const UnitSchedule schedule = scheduleOf(progress.units, localDateOf(std::time(nullptr)));
    if (schedule.entries.empty()) {
        tool.out << "No unit files in " << tool.dataFolder << ".\n";
        return exitDone;
    }
    if (all) {
        for (const ScheduleEntry& entry : schedule.entries)
            tool.out << utf8FromCp437(nextLine(entry, schedule.today)) << '\n';
        return exitDone;
    }
    for (const std::size_t i : schedule.dueToday)
        tool.out << utf8FromCp437(nextLine(schedule.entries[i], schedule.today)) << '\n';
    if (schedule.dueToday.empty()) {
        tool.out << "Nothing is due today.";
        if (const ScheduleEntry* next = soonest(schedule))
            tool.out << " Next: " << utf8FromCp437(next->unitFile) << " on "
                     << dateText(*next->place.next) << '.';
        tool.out << '\n';
    }
    return exitDone;
}

}  // namespace vek
