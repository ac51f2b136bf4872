#include "cli/export_command.hpp"

#include "cli/command_arguments.hpp"
#include "cli/command_output.hpp"
#include "console/name_lookup.hpp"
#include "console/run_failure.hpp"
#include "material/exchange/export_units.hpp"
#include "material/exchange/import_plan.hpp"

namespace vek {

namespace {

constexpr std::string_view usage = "usage: vek export UNIT FILE [--yes]\n"
                                   "       vek export set N FILE [--yes]\n";

int badUsage(std::ostream& err, std::string_view why)
{
    err << "vek export: " << why << '\n' << usage;
    return exitUsage;
}

}  // namespace

int runExportCommand(const std::vector<std::string>& arguments, FileSystem& fileSystem,
                     std::ostream& out, std::ostream& err)
{
    const CommandArguments split = splitArguments(arguments, {"yes"}, {});
    if (split.unknown) return badUsage(err, "unknown option " + *split.unknown);
    const bool wholeSet = !split.plain.empty() && split.plain[0] == "set";
    if (split.plain.size() != (wholeSet ? 3u : 2u))
        return badUsage(err, "give the unit (or set and its number) and the file");
    const std::string& target = split.plain.back();

    ExportSelection selection;
    if (wholeSet) {
        const auto set = setNumberFrom(split.plain[1]);
        if (!set) return badUsage(err, "a set is a number from 1 to 5");
        selection = unitsOfSet(fileSystem, *set);
    } else {
        selection = oneUnit(fileSystem, split.plain[0]);
    }
    if (selection.problem) {
        err << selection.problem->first << ": " << selection.problem->second << '\n';
        return exitRefused;
    }

    if (!isUsableName(target)) {
        err << target << ": the name is not that of a file in this folder\n";
        return exitRefused;
    }
    if (const auto existing = findName(fileSystem, target); existing && !split.has("yes")) {
        err << *existing << ": the file exists; --yes replaces it\n";
        return exitRefused;
    }
    try {
        writeExport(fileSystem, target, selection);
    } catch (const RunFailure&) {
        reportWriteFailure(err, target);
        return exitRefused;
    }
    out << target << ": " << counted(selection.lines.size(), "item") << " from "
        << selection.description << '\n';
    return exitDone;
}

}  // namespace vek
