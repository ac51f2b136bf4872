/*
 * Writes one unit, or all units of a set, as text lines to a file or to standard output. The
 * arguments choose an ExportSelection, which is made before the target is looked at, so a bad unit
 * is reported ahead of a bad file name. For a file, the target then passes a row of tests, each
 * ending the run with exitRefused when it fails, and writeExport comes last.
 */
#include "cli/export_command.hpp"

#include "cli/command_arguments.hpp"
#include "cli/command_output.hpp"
#include "cli/tool_context.hpp"
#include "console/file_system.hpp"
#include "console/full_path.hpp"
#include "console/run_failure.hpp"
#include "console/terminal_text.hpp"
#include "material/exchange/export_units.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/file_names.hpp"

namespace vek {

namespace {

constexpr std::string_view usage =
    "usage: vek export UNIT FILE [--yes]\n"
    "       vek export set N FILE [--yes]\n"
    "  A unit, or every unit of set N, to FILE as UTF-8 text: French, phonetic,\n"
    "  English by tabs. FILE is a path from the current folder, or a full one;\n"
    "  - writes to standard output.\n"
    "  -y, --yes   replaces FILE when it exists\n";

int badUsage(const ToolContext& tool, std::string_view why)
{
    tool.err.line() << "vek: export: " << why;
    tool.err.text(usage);
    return exitUsage;
}

}  // namespace

int runExportCommand(const std::vector<std::string>& arguments, const ToolContext& tool)
{
    const CommandArguments split = splitArguments(arguments, {{"yes", 'y'}});
    if (split.help) {
        tool.out.text(usage);
        return exitDone;
    }
    if (split.error) return badUsage(tool, *split.error);
    // The word "set" in first place always means a whole set, so "set out.txt" is refused for its
    // count of arguments and not taken as a unit of that name.
    const bool wholeSet = !split.plain.empty() && split.plain[0] == "set";
    if (split.plain.size() != (wholeSet ? 3u : 2u))
        return badUsage(tool, "give the unit (or set and its number) and the file");
    const std::string& typed = split.plain.back();
    const bool toOutput = typed == "-";

    ExportSelection selection;
    if (wholeSet) {
        const auto set = setNumberFrom(split.plain[1]);
        if (!set) return badUsage(tool, "a set is a number from 1 to 5");
        selection = unitsOfSet(tool.fileSystem, *set);
    } else {
        selection = oneUnit(tool.fileSystem, split.plain[0]);
    }
    if (selection.problem) {
        tool.err.line() << "vek: " << tool.inDataFolder(selection.problem->first) << ": "
                        << selection.problem->second;
        return exitRefused;
    }
    // Standard output needs no path tests and no --yes, and gets no summary line, so that it holds
    // the exported lines alone.
    if (toOutput) {
        // The lines hold glyphs where the unit held control bytes, and tabs
        // between their fields: text of our own making, as it is.
        for (const std::string& line : selection.lines)
            tool.out.text(line + "\n");
        return exitDone;
    }

    const auto target = tool.pathOf(typed);
    if (!target) {
        tool.err.line() << "vek: " << terminalSafe(typed) << ": the name is not that of a file";
        return exitRefused;
    }
    const std::string shownTarget = terminalSafe(*target);
    // Tested on the resolved path and whatever --yes says: that option does not open the drill's
    // own file names to an export.
    if (isDrillFileName(*target)) {
        tool.err.line() << "vek: " << terminalSafe(typed)
                        << ": the drill uses names like this for its own files (FR*.DAT, "
                           "set*.FRN, Vek.dat and others); choose another name";
        return exitRefused;
    }

    // A folder that is not there is no full disk.
    const std::string folder = folderOf(*target);
    // A link to a folder will do as the folder.
    const auto folderStatus = tool.fileSystem.status(folder, /*followLinks=*/true);
    if (folderStatus.failed() || folderStatus.value.type != FileType::Directory) {
        tool.err.line() << "vek: " << shownTarget << ": the folder " << terminalSafe(folder)
                        << (folderStatus.failed() ? " does not exist" : " is no folder");
        return exitRefused;
    }

    // Links are not followed here: a link counts as existing by itself, even when what it points
    // to is gone. The result is kept, since the failure message below depends on whether there was
    // an old file.
    const auto existing = tool.fileSystem.status(*target, /*followLinks=*/false);
    if (!existing.failed() && !split.has("yes")) {
        tool.err.line() << "vek: " << shownTarget << ": the file exists; --yes replaces it";
        return exitRefused;
    }
    try {
        writeExport(tool.fileSystem, *target, selection);
    } catch (const RunFailure&) {
        tool.err.line() << "vek: " << shownTarget << ": " << writeFailureReason
                        << (existing.failed() ? "" : "; the old file is as it was");
        return exitRefused;
    }
    tool.out.line() << shownTarget << ": " << counted(selection.lines.size(), "item") << " from "
                    << tool.inDataFolder(selection.description);
    return exitDone;
}

}  // namespace vek
