/*
 * Writes the gathered line on destruction; its newline follows the cut and survives.
 */
#include "cli/tool_output.hpp"

#include "console/terminal_text.hpp"

namespace vek {

OutputLine::~OutputLine()
{
    stream_ << terminalSafe(text_.view(), longestOutputLine) << '\n';
}

}  // namespace vek
