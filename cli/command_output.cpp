#include "cli/command_output.hpp"

#include "console/cp437.hpp"
#include "material/progress/pass_log.hpp"

namespace vek {

void reportProblem(std::ostream& err, std::string_view fileName, const ExchangeProblem& problem)
{
    err << fileName;
    if (problem.line > 0) err << ':' << problem.line;
    err << ": " << problem.message;
    if (problem.character != 0 && problem.character >= U' ')
        err << " (\"" << utf8Of(problem.character) << "\")";
    err << '\n';
}

std::string unreadLinesNote(std::string_view command, std::size_t lines)
{
    return std::string(command) + ": " + counted(lines, "line") + " of " +
           std::string(passLogName) + " could not be read and " + (lines == 1 ? "was" : "were") +
           " left out";
}

}  // namespace vek
