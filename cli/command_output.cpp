#include "cli/command_output.hpp"

#include "console/cp437.hpp"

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

std::string counted(std::size_t count, std::string_view thing)
{
    return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

}  // namespace vek
