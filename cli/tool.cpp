/*
 * Turns a command line into one call of a command, and its outcome into an exit status. runTool
 * gathers the folders, clock, libraries and both streams into a ToolContext, and runNamed looks up
 * the first word in a table and hands the remaining words to the function found there. Afterwards
 * runTool flushes the output and checks that it was written. A new command needs a row in the
 * table and its own lines in the help text.
 */
#include "cli/tool.hpp"

#include "cli/check_command.hpp"
#include "cli/command_output.hpp"
#include "cli/export_command.hpp"
#include "cli/import_command.hpp"
#include "cli/next_command.hpp"
#include "cli/progress_command.hpp"
#include "cli/tool_context.hpp"
#include "console/file_system.hpp"
#include "console/full_path.hpp"
#include "console/library_loader.hpp"
#include "console/terminal_text.hpp"

#include <array>
#include <string_view>

namespace vek {

namespace {

using Command = int (*)(const std::vector<std::string>&, const ToolContext&);

int runProgress(const std::vector<std::string>& arguments, const ToolContext& tool)
{
    return runProgressCommand(arguments, tool);
}

struct LibraryUse {
    Library library;
    std::string_view use;
};

// The version listing prints these in this order, one line each.
constexpr std::array<LibraryUse, 5> libraryUses = {{
    {Library::Sound, "melodies"},
    {Library::Zip, "packages, zip"},
    {Library::Sqlite, "packages, SQLite"},
    {Library::Zstd, "packages, zstd"},
    {Library::Speech, "speech"},
}};

struct NamedCommand {
    std::string_view name;
    Command run;
};

// The count must match the rows: one row too many does not compile, one too few leaves an entry
// with an empty name and a null function, which an empty first argument would match and call.
constexpr std::array<NamedCommand, 5> commands = {{
    {"import", runImportCommand},
    {"export", runExportCommand},
    {"check", runCheckCommand},
    {"progress", runProgress},
    {"next", runNextCommand},
}};

// Written with text(), since line() would show the line ends inside it as ^J.
constexpr std::string_view help =
    "usage: vek COMMAND [ARGUMENTS]\n"
    "Works on the unit files and title lists of the data folder, without a terminal.\n"
    "\n"
    "  import FILE FIRST-UNIT [--columns ORDER] [--yes]\n"
    "      Another trainer's UTF-8 text (fields by tabs, semicolons or commas), or its\n"
    "      package, into units of 20 from FIRST-UNIT (import --help: every option).\n"
    "      ORDER: a letter a column, f French, p phonetic, e English, n note, - skipped.\n"
    "      -y, --yes replaces unit files that exist.\n"
    "  export UNIT FILE [--yes]\n"
    "  export set N FILE [--yes]\n"
    "      A unit, or every unit of set N, to FILE: French, phonetic, English by tabs.\n"
    "  check\n"
    "      Every unit file and title list checked; exit status 1 when anything is found.\n"
    "  progress [UNIT]\n"
    "      The figures of the progress screen: every unit, or the chart of one.\n"
    "  next [--all]\n"
    "      The units due today, most overdue first; --all: every unit, its box and date.\n"
    "\n"
    "FILE is a path from the current folder, or a full one. COMMAND --help tells more.\n"
    "Exit status: 0 done or clean, 1 problems found or refused, 2 bad usage.\n";

int runNamed(const std::vector<std::string>& arguments, const ToolContext& tool)
{
    // A missing command is bad usage, so the help goes to the error stream with status 2; asked
    // for below, the same text goes to standard output with status 0.
    if (arguments.empty()) {
        tool.err.text(help);
        return exitUsage;
    }
    const std::string& first = arguments.front();
    // "vek help import" is "vek import --help", as git and apt take it.
    if (first == "help" && arguments.size() > 1) {
        // Words after the second are dropped: "help next x" runs "next --help".
        for (const NamedCommand& command : commands)
            if (command.name == arguments[1]) return command.run({"--help"}, tool);
        tool.err.line() << "vek: help: unknown command '" << arguments[1]
                        << "'; vek --help lists the commands";
        return exitUsage;
    }
    // Only a bare "help" gets this far, as one with a further word has returned above. Words after
    // --help or -h are ignored.
    if (first == "--help" || first == "-h" || first == "help") {
        tool.out.text(help);
        return exitDone;
    }
    if (first == "--version") {
        tool.out.line() << "vek-tool " << VEK_VERSION;
        // What each optional library serves, and whether this machine has it.
        for (const auto& [library, use] : libraryUses) {
            // Declared inside the loop, so the end of each turn writes its line; the pieces
            // streamed below join into one.
            OutputLine line = tool.out.line();
            // An empty name means the library was not built in, and is tested first so that open()
            // is asked only for one that has a file to load.
            const std::string_view name = LibraryLoader::fileName(library);
            line << "  " << use << ": ";
            if (name.empty())
                line << "not built in (" << LibraryLoader::debianPackage(library) << ")";
            else if (tool.libraries.open(library))
                line << name << ", found";
            else
                line << name << ", not installed (" << LibraryLoader::debianPackage(library) << ")";
        }
        return exitDone;
    }
    // The first word is cut off: "next --all" passes on just "--all". Stepping past begin() is
    // valid because an empty list has returned above.
    for (const NamedCommand& command : commands)
        if (command.name == first)
            return command.run({arguments.begin() + 1, arguments.end()}, tool);
    tool.err.line() << "vek: unknown " << (first.starts_with('-') ? "option" : "command") << " '"
                    << terminalSafe(first) << "'; vek --help lists the commands";
    return exitUsage;
}

}  // namespace

int runTool(const std::vector<std::string>& arguments, FileSystem& fileSystem, const Clock& clock,
            std::ostream& out, std::ostream& err, std::string_view callerFolder,
            const LibraryLoader& libraries)
{
    const auto working = fileSystem.workingFolder();
    // Without a known working folder, "." still names it for relative paths.
    const std::string dataFolder = working.failed() ? std::string(".") : working.value;
    const std::optional<std::string> home = fileSystem.homeFolder();
    // A callerFolder that is empty or relative gives way to the data folder, while "/tmp" is taken
    // as it stands. The context holds references to the file system, clock and libraries, so it
    // must not outlive this call.
    const ToolContext tool{
        fileSystem,
        callerFolder.starts_with('/') ? std::string(callerFolder) : dataFolder,
        shownPath(dataFolder, home ? std::optional<std::string_view>(*home) : std::nullopt),
        clock,
        libraries,
        OutputStream(out),
        OutputStream(err),
    };
    int status = runNamed(arguments, tool);
    // A summary that never reached its reader is no success.
    out.flush();
    // A stream's error state stays set, so this one test after the flush covers the command's
    // earlier writes too.
    if (!out) {
        tool.err.line() << "vek: the output could not be written";
        // Only a success is lowered; a status of 1 or 2 keeps the command's own verdict.
        if (status == exitDone) status = exitRefused;
    }
    return status;
}

}  // namespace vek
