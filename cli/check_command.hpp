#pragma once

#include <string>
#include <vector>

namespace vek {

struct ToolContext;

// vek-tool check
int runCheckCommand(const std::vector<std::string>& arguments, const ToolContext& tool);

}  // namespace vek
