#pragma once

#include "console/console.hpp"
#include "console/posix_file_system.hpp"
#include "drill/frame/drill_state.hpp"
#include "support/fault_file_system.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <gtest/gtest.h>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vek::test {

// Keeps every screen the console put on show: a counted pause shows the
// screen it holds, so the lines of a right answer can be read afterwards.
class ShowRecordingTerminal : public ScriptedTerminal {
  public:
    void show(const VirtualScreen& screen) override
    {
        ScriptedTerminal::show(screen);
        shown.push_back(screen);
    }
    std::vector<VirtualScreen> shown;
};

struct LessonBackends {
    ShowRecordingTerminal terminal;
    RecordingSpeaker speaker;
    CountingPauser pauser;
    FakeLauncher launcher;
    PosixFileSystem disk;
    FaultFileSystem files{disk};  // no faults unless a test asks for them
};

// A scripted console whose file system can be made to fail.
class LessonConsole : public LessonBackends, public Console {
  public:
    LessonConsole() : Console(ConsoleBackends{terminal, speaker, pauser, launcher, files})
    {
        terminal.screensKept = 200;
    }
    void typeLines(std::initializer_list<std::string_view> lines)
    {
        for (const auto line : lines) {
            terminal.type(line);
            terminal.type("\n");
        }
    }
    void typeLines(const std::vector<std::string>& lines)
    {
        for (const auto& line : lines) {
            terminal.type(line);
            terminal.type("\n");
        }
    }
    // The screen as it was when the n-th ENTER (from 0) was typed.
    const VirtualScreen& screenAtEnter(std::size_t n) const
    {
        if (n >= terminal.screensAtKeys.size()) throw std::out_of_range("fewer ENTERs were typed");
        return terminal.screensAtKeys[n];
    }
};

inline std::string trimmedRow(const VirtualScreen& screen, int row)
{
    const std::string text = screen.rowText(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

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
