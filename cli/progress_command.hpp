#pragma once

#include <string>
#include <vector>

namespace vek {

struct ToolContext;

// vek progress [UNIT]: the figures of the progress screen as plain UTF-8 text,
// every unit, or the chart and the words missed most often of one unit.
// Returns the exit status: 0; 1 when the folder or the log cannot be read (what
// the unit files tell is still shown when only the log fails) or the unit has
// neither a file nor a pass; 2 for arguments it does not take.
int runProgressCommand(const std::vector<std::string>& arguments, const ToolContext& tool);

}  // namespace vek
