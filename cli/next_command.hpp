#pragma once

#include <string>
#include <vector>

namespace vek {

struct ToolContext;

// vek next [--all]: the units due today, most overdue first, then today's new
// ones; with --all every unit with its box and the day it is due. Returns the
// exit status: 0; 1 when the folder or the log cannot be read at all; 2 for
// arguments it does not take.
int runNextCommand(const std::vector<std::string>& arguments, const ToolContext& tool);

}  // namespace vek
