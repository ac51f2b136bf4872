/*
 * Checks readCoachSwitch and writeCoachSwitch against real files in a temporary working directory.
 * The first test gives the reader different bytes, a name in another letter case and a folder; the
 * second writes the switch, reads it back and then makes a write fail. Each test makes its calls
 * through one TestConsole, so a channel that one call left open would still be open for the next.
 */
#include "material/coach_switch.hpp"
#include "support/failure_of.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace vek {
namespace {

class CoachSwitchTest : public ::testing::Test {
  protected:
    TempWorkDir workDir;
    test::TestConsole console;
};

TEST_F(CoachSwitchTest, OnlyAnOnLineTurnsItOn)
{
    EXPECT_FALSE(readCoachSwitch(console));  // no file
    struct Case {
        std::string_view bytes;
        bool on;
    } const cases[] = {
        {"on\r\n", true}, {"ON\r\n", true},   {"on", true},          {"off\r\n", false},
        {"", false},      {"on \r\n", false}, {"\xff\x00on", false}, {"yes\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bytes));
        workDir.writeFile("Coach.dat", c.bytes);
        EXPECT_EQ(readCoachSwitch(console), c.on);
    }
    // Found in another letter case, as every file of the drill is.
    std::filesystem::remove(workDir.path() / "Coach.dat");
    // The last case left the switch off, so an on can only come from this file.
    workDir.writeFile("COACH.DAT", "on\r\n");
    EXPECT_TRUE(readCoachSwitch(console));
    // A folder of that name is unreadable: off, and the channel is free again.
    std::filesystem::remove(workDir.path() / "COACH.DAT");
    std::filesystem::create_directory(workDir.path() / "Coach.dat");
    EXPECT_FALSE(readCoachSwitch(console));
    // No expectation is needed here: an exception from these calls would fail the test.
    console.openOutput("other.txt");
    console.writeLine("x");
    console.close();
}

TEST_F(CoachSwitchTest, WritesOneLineWithCrLfAndAFailedWriteKeepsTheOldFile)
{
    writeCoachSwitch(console, true);
    EXPECT_EQ(workDir.readFile("Coach.dat"), "on\r\n");
    EXPECT_TRUE(readCoachSwitch(console));
    writeCoachSwitch(console, false);
    EXPECT_EQ(workDir.readFile("Coach.dat"), "off\r\n");

    workDir.writeFile("Coach.dat", "on\r\n");
    // The count so far plus one makes the very next write fail.
    console.files.failAt(test::FileOperation::Write, ENOSPC,
                         static_cast<int>(console.files.count(test::FileOperation::Write)) + 1);
    EXPECT_THROW(writeCoachSwitch(console, false), RunFailure);
    EXPECT_EQ(workDir.readFile("Coach.dat"), "on\r\n");
}

}  // namespace
}  // namespace vek
