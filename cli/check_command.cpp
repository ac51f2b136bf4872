/*
 * Checks the data folder and prints what is found, one line for each finding. checkFolder gathers
 * the whole list before the first line is printed, so a folder that fails midway gives an error
 * and no partial list. The exit status tells the outcome: exitRefused covers both findings and an
 * unreadable folder.
 */
#include "cli/check_command.hpp"

#include "cli/command_arguments.hpp"
#include "cli/command_output.hpp"
#include "cli/tool_context.hpp"
#include "console/cp437_utf8.hpp"
#include "console/run_failure.hpp"
#include "material/rules/folder_check.hpp"

namespace vek {

namespace {

constexpr std::string_view usage = "usage: vek check\n"
                                   "  Every unit file and title list of the data folder checked;\n"
                                   "  exit status 1 when anything is found.\n";

}  // namespace

int runCheckCommand(const std::vector<std::string>& arguments, const ToolContext& tool)
{
    const CommandArguments split = splitArguments(arguments, {});
    if (split.help) {
        tool.out.text(usage);
        return exitDone;
    }
    // The parser's own error wins; a stray plain argument sets none, so value_or words that case.
    if (split.error || !split.plain.empty()) {
        tool.err.line() << "vek: check: " << split.error.value_or("it takes no arguments");
        tool.err.text(usage);
        return exitUsage;
    }
    std::vector<Finding> findings;
    try {
        findings = checkFolder(tool.fileSystem);
    } catch (const RunFailure&) {
        tool.err.line() << "vek: check: the data folder " << tool.dataFolder << " cannot be read";
        return exitRefused;
    }
    for (const Finding& finding : findings) {
        OutputLine line = tool.out.line();
        // That one names its file itself.
        if (finding.rule == Rule::Utf8Text) {
            // Printed without the CP437 conversion the other findings get.
            line << finding.text;
            continue;
        }
        line << finding.fileName;
        if (finding.lineNumber > 0) line << ':' << finding.lineNumber;
        line << ": " << utf8FromCp437(finding.text);
    }
    if (findings.empty()) {
        tool.out.line() << "no problems found in " << tool.dataFolder;
        return exitDone;
    }
    tool.out.line() << counted(findings.size(), "problem") << " found in " << tool.dataFolder;
    return exitRefused;
}

}  // namespace vek
