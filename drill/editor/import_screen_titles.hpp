#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vek {

class Console;
struct ImportPlan;

// The title of each new unit in its set's list, the one shown for ENTER alone.
std::vector<std::string> askTitles(Console& console, std::string_view listName,
                                   const ImportPlan& plan);

}  // namespace vek
