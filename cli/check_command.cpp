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
        tool.out << usage;
        return exitDone;
    }
    if (split.error || !split.plain.empty()) {
        tool.err << "vek check: " << split.error.value_or("it takes no arguments") << '\n' << usage;
        return exitUsage;
    }
    std::vector<Finding> findings;
    try {
        findings = checkFolder(tool.fileSystem);
    } catch (const RunFailure&) {
        tool.err << "vek check: the data folder " << tool.dataFolder << " cannot be read\n";
        return exitRefused;
    }
    for (const Finding& finding : findings) {
        tool.out << finding.fileName;
        if (finding.lineNumber > 0) tool.out << ':' << finding.lineNumber;
        tool.out << ": " << utf8FromCp437(finding.text) << '\n';
    }
    if (findings.empty()) {
        tool.out << "no problems found in " << tool.dataFolder << '\n';
        return exitDone;
    }
    tool.out << counted(findings.size(), "problem") << " found in " << tool.dataFolder << '\n';
    return exitRefused;
}

}  // namespace vek
