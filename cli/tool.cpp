#include "cli/tool.hpp"

#include "cli/check_command.hpp"
#include "cli/command_output.hpp"
#include "cli/export_command.hpp"
#include "cli/import_command.hpp"
#include "cli/progress_command.hpp"

#include <array>
#include <string_view>

namespace vek {

namespace {

using Command = int (*)(const std::vector<std::string>&, FileSystem&, std::ostream&, std::ostream&);

struct NamedCommand {
    std::string_view name;
    Command run;
};

constexpr std::array<NamedCommand, 4> commands = {{
    {"import", runImportCommand},
    {"export", runExportCommand},
    {"check", runCheckCommand},
    {"progress", runProgressCommand},
}};

constexpr std::string_view help =
    "usage: vek-tool COMMAND [ARGUMENTS]\n"
    "Works on the unit files and title lists of the current folder, without a terminal.\n"
    "\n"
    "  import FILE FIRST-UNIT [--columns ORDER] [--yes]\n"
    "      Tab-separated UTF-8 text from another trainer into units of 20 from FIRST-UNIT.\n"
    "      ORDER: a letter a column, f French, p phonetic, e English, n note, - skipped.\n"
    "      --yes replaces unit files that exist.\n"
    "  export UNIT FILE [--yes]\n"
    "  export set N FILE [--yes]\n"
    "      A unit, or every unit of set N, to FILE: French, phonetic, English by tabs.\n"
    "  check\n"
    "      Every unit file and title list checked; exit status 1 when anything is found.\n"
    "  progress [UNIT]\n"
    "      The figures of the progress screen: every unit, or the chart of one.\n"
    "\n"
    "Exit status: 0 done or clean, 1 problems found or refused, 2 bad usage.\n";

}  // namespace

int runTool(const std::vector<std::string>& arguments, FileSystem& fileSystem, std::ostream& out,
            std::ostream& err)
{
    if (arguments.empty()) {
        err << help;
        return exitUsage;
    }
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h") {
        out << help;
        return exitDone;
    }
    if (first == "--version") {
        out << "vek-tool " << VEK_VERSION << '\n';
        return exitDone;
    }
    for (const NamedCommand& command : commands)
        if (command.name == first)
            return command.run({arguments.begin() + 1, arguments.end()}, fileSystem, out, err);
    err << "vek-tool: unknown command " << first << '\n' << help;
    return exitUsage;
}

}  // namespace vek
