#pragma once

#include "drill/state/drill_state.hpp"
#include "support/screen_rows.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace vek::test {

// The lesson tests' console: the shared test console.
using LessonConsole = TestConsole;

// Lines as a unit file stores them, each ended by CR LF.
inline std::string fileOf(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// A made-up unit: item i is <prefix><i>e, <prefix><i>f, <prefix><i>p.
inline std::vector<std::string> madeUpUnit(std::string_view prefix, int items = 20)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= items; ++i)
        for (const char* part : {"e", "f", "p"})
            lines.push_back(std::string(prefix) + std::to_string(i) + part);
    return lines;
}

// The lines of a 20-item unit with items 11 to 20 first.
inline std::vector<std::string> rotated(const std::vector<std::string>& lines)
{
    std::vector<std::string> result(lines.begin() + 30, lines.begin() + 60);
    result.insert(result.end(), lines.begin(), lines.begin() + 30);
    return result;
}

inline constexpr std::string_view englishToFrench = "7,0,50,33,\"E\"\r\n";
inline constexpr std::string_view frenchToEnglish = "7,0,50,33,\"F\"\r\n";

class LessonTest : public ::testing::Test {
  protected:
    TempWorkDir workDir;
    LessonConsole console;
    DrillState state;
};

}  // namespace vek::test
