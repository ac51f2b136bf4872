/*
 * Resolves typed paths against the caller's folder; inDataFolder makes text for messages, not a
 * path to open.
 */
#include "cli/tool_context.hpp"

#include "console/full_path.hpp"

namespace vek {

std::optional<std::string> ToolContext::pathOf(std::string_view typed) const
{
    return fullPathOf(typed, callerFolder, std::nullopt);
}

std::string ToolContext::inDataFolder(std::string_view fileName) const
{
    return std::string(fileName) + " in " + dataFolder;
}

}  // namespace vek
