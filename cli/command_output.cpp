/*
 * Words the messages that commands share: a fault in a file, with its details on lines below, and
 * the note on log lines that were left out.
 */
#include "cli/command_output.hpp"

#include "console/cp437.hpp"
#include "material/progress/pass_log.hpp"

namespace vek {

void reportProblem(const OutputStream& err, std::string_view fileName,
                   const ExchangeProblem& problem)
{
    {
        OutputLine line = err.line();
        line << "vek: " << fileName;
        if (problem.line > 0) line << ':' << problem.line;
        line << ": " << problem.message;
        // Zero means no character is to blame; control characters below the space are not echoed.
        if (problem.character != 0 && problem.character >= U' ')
            line << " (\"" << utf8Of(problem.character) << "\")";
    }
    // The preview quotes the file: each of its lines made safe on its own.
    for (const std::string& detail : problem.details)
        err.line() << "  " << detail;
}

std::string unreadLinesNote(std::string_view command, std::size_t lines)
{
    return std::string(command) + ": " + counted(lines, "line") + " of " +
           std::string(passLogName) + " could not be read and " + std::string(wasOrWere(lines)) +
           " left out";
}

}  // namespace vek
