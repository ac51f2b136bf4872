#include "cli/check_command.hpp"

#include "cli/command_output.hpp"
#include "console/cp437_utf8.hpp"
#include "console/run_failure.hpp"
#include "material/rules/folder_check.hpp"

namespace vek {

int runCheckCommand(const std::vector<std::string>& arguments, FileSystem& fileSystem,
                    std::ostream& out, std::ostream& err)
{
    if (!arguments.empty()) {
        err << "vek check: it takes no arguments\nusage: vek check\n";
        return exitUsage;
    }
    std::vector<Finding> findings;
    try {
        findings = checkFolder(fileSystem);
    } catch (const RunFailure&) {
        err << "vek check: the folder cannot be read\n";
        return exitRefused;
    }
    for (const Finding& finding : findings) {
        out << finding.fileName;
        if (finding.lineNumber > 0) out << ':' << finding.lineNumber;
        out << ": " << utf8FromCp437(finding.text) << '\n';
    }
    if (findings.empty()) {
        out << "no problems found\n";
        return exitDone;
    }
    return exitRefused;
}

}  // namespace vek
