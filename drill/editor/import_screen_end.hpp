#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vek {

class Console;
struct ImportPlan;

// The plan's files written, or which of them could not be: the last screen of
// an import, then back to the editor's menu.
void writeAndShow(Console& console, std::string_view listName, const ImportPlan& plan,
                  const std::vector<std::string>& titles);

}  // namespace vek
