#pragma once

#include "console/run_failure.hpp"
#include "console/text_file.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek::test {

// The kind of the RunFailure the call throws, or nothing when it succeeds.
std::optional<FailureKind> failureOf(auto&& call)
{
    try {
        call();
    } catch (const RunFailure& failure) {
        return failure.kind();
    }
    return std::nullopt;
}

// Saves the lines through the channel as the drill does: open, lines, close.
inline void save(TextFile& file, std::string_view name, const std::vector<std::string>& lines)
{
    file.openOutput(name);
    for (const std::string& line : lines)
        file.writeLine(line);
    file.close();
}

}  // namespace vek::test
