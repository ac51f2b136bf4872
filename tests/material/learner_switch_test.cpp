/*
 * Puts the coach's switch and the speech switch through the same checks, by way of a table of
 * their read and write functions. The files are real ones in a temporary folder, and the test
 * console can make a chosen file operation fail. Reading answers off for whatever it cannot read
 * as on, while a failed write throws RunFailure.
 */
#include "material/coach_switch.hpp"
#include "material/speech_switch.hpp"
#include "support/failure_of.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace vek {
namespace {

// The coach's switch and the speech switch are read and written alike.
struct Switch {
    std::string_view file;
    // The same name in capitals, which a file system that minds letter case holds to be another
    // file.
    std::string_view foundInCaps;
    bool (*read)(Console&);
    void (*write)(Console&, bool);
};
constexpr Switch switches[] = {
    {"Coach.dat", "COACH.DAT", readCoachSwitch, writeCoachSwitch},
    {"Speech.dat", "SPEECH.DAT", readSpeechSwitch, writeSpeechSwitch},
};

// Each test gets a new folder and console, but both switches share them within a test, so the
// counts of file operations run on from the first switch to the second.
class LearnerSwitchTest : public ::testing::Test {
  protected:
    TempWorkDir workDir;
    test::TestConsole console;
};

TEST_F(LearnerSwitchTest, OnlyAnOnLineTurnsItOn)
{
    for (const Switch& lever : switches) {
        SCOPED_TRACE(std::string(lever.file));
        const std::string file(lever.file);
        EXPECT_FALSE(lever.read(console));  // no file
        // The line end may be missing and the case may differ, but a single space after the word
        // already means off.
        struct Case {
            std::string_view bytes;
            bool on;
        } const cases[] = {
            {"on\r\n", true}, {"ON\r\n", true},   {"on", true},          {"off\r\n", false},
            {"", false},      {"on \r\n", false}, {"\xff\x00on", false}, {"yes\r\n", false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.bytes));
            workDir.writeFile(file, c.bytes);
            EXPECT_EQ(lever.read(console), c.on);
        }
        // Unreadable: off.
        workDir.writeFile(file, "on\r\n");
        // failAt takes the number of the call that is to fail, counted from the console's start,
        // so the count so far plus one is the next opening. Only that one fails: the second read
        // below finds the switch on again.
        console.files.failAt(
            test::FileOperation::OpenForReading, EACCES,
            static_cast<int>(console.files.count(test::FileOperation::OpenForReading)) + 1);
        EXPECT_FALSE(lever.read(console));
        EXPECT_TRUE(lever.read(console));
        // Found in another letter case, as every file of the drill is.
        std::filesystem::remove(workDir.path() / file);
        workDir.writeFile(std::string(lever.foundInCaps), "on\r\n");
        EXPECT_TRUE(lever.read(console));
        // A folder of that name is unreadable: off, and the channel is free again.
        std::filesystem::remove(workDir.path() / lever.foundInCaps);
        std::filesystem::create_directory(workDir.path() / file);
        EXPECT_FALSE(lever.read(console));
        // Opening and writing another file shows that the failed read did not keep the channel.
        console.openOutput("other.txt");
        console.writeLine("x");
        console.close();
        std::filesystem::remove(workDir.path() / file);
    }
}

TEST_F(LearnerSwitchTest, WritesOneLineWithCrLfAndAFailedWriteKeepsTheOldFile)
{
    for (const Switch& lever : switches) {
        SCOPED_TRACE(std::string(lever.file));
        const std::string file(lever.file);
        lever.write(console, true);
        EXPECT_EQ(workDir.readFile(file), "on\r\n");
        EXPECT_TRUE(lever.read(console));
        lever.write(console, false);
        // The new line replaces the old one and is not added after it.
        EXPECT_EQ(workDir.readFile(file), "off\r\n");

        // Sets the old state directly, so that the failing write of off has an on to lose.
        workDir.writeFile(file, "on\r\n");
        console.files.failAt(test::FileOperation::Write, ENOSPC,
                             static_cast<int>(console.files.count(test::FileOperation::Write)) + 1);
        EXPECT_THROW(lever.write(console, false), RunFailure);
        EXPECT_EQ(workDir.readFile(file), "on\r\n");
    }
}

}  // namespace
}  // namespace vek
