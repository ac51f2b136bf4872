/*
 * Checks that a schedule cache spares the reading of the log while the folder stands still, and
 * works the schedule out again once something has moved it. The file system is wrapped in one that
 * records its calls, so the first test can count how often the log was opened. The second compares
 * the cache's line with one worked out from the folder without a cache.
 */
#include "console/posix_file_system.hpp"
#include "material/file_names.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/progress_folder.hpp"
#include "material/progress/schedule.hpp"
#include "material/progress/schedule_cache.hpp"
#include "support/fault_file_system.hpp"
#include "support/temp_work_dir.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace vek {
namespace {

const CalendarDate monday = *calendarDateOf("2026-05-04");

std::string passOf(std::string_view time, std::string_view unit, int score)
{
    return passLogRows(
        {std::string(time), std::string(unit), PassDirection::EnglishToFrench, score, {}});
}

// What the folder tells without a cache.
std::string freshLine(FileSystem& fileSystem, CalendarDate today)
{
    // The unreadable flag is handed on so that a log that cannot be read gives its own line and
    // does not make its units look new.
    const FolderProgress progress = readFolderProgress(fileSystem, today, {}, MissedWords::Left);
    return dueTodayLine(scheduleOf(progress.units, today, progress.logUnreadable));
}

class ScheduleCacheTest : public ::testing::Test {
  protected:
    ScheduleCacheTest()
    {
        workDir.writeFile("FR1.DAT", "");
        writeLog();
    }

    // Unit 1 begun this morning: due tomorrow.
    void writeLog() const
    {
        workDir.writeFile(passLogName,
                          passLogHeader() + passOf("2026-05-04T08:00:00+02:00", "FR1.DAT", 20));
    }

    std::size_t logOpenings() const
    {
        // Other calls are left out of the count, so the cache may still look at the folder to see
        // whether it changed.
        std::size_t count = 0;
        for (const auto& call : files.log())
            if (call.operation == test::FileOperation::OpenForReading && call.name == passLogName)
                ++count;
        return count;
    }

    TempWorkDir workDir;
    PosixFileSystem disk;
    // Must stay below disk, which it is built on: members are made in the order they are declared.
    test::FaultFileSystem files{disk};
    ScheduleCache cache;
};

TEST_F(ScheduleCacheTest, AnUnchangedFolderIsNotReadAgain)
{
    const std::string first = dueTodayLine(cache.today(files, monday));
    EXPECT_EQ(logOpenings(), 1u);
    // Without this the opening by the first call would be counted again below.
    files.clearLog();
    EXPECT_EQ(dueTodayLine(cache.today(files, monday)), first);
    EXPECT_EQ(logOpenings(), 0u) << files.logText();
}

// Whatever moves the schedule makes it worked out again.
TEST_F(ScheduleCacheTest, EachChangeThatMovesTheScheduleIsSeen)
{
    const std::filesystem::path log = workDir.path() / std::string(passLogName);
    // Before each change unit 1 is due tomorrow and nothing is due today. The appended pass, dated
    // after today, makes it due at once; FR2.DAT brings a new unit; the next day is the due day;
    // without the log unit 1 is new again.
    const struct {
        const char* change;
        std::function<void(TempWorkDir&)> make;
        CalendarDate today;
    } cases[] = {
        {"a pass appended, dated after today",
         [&](TempWorkDir&) {
             // The stream is a temporary, closed at the end of the statement, so the row is on
             // disk before the folder is read.
             std::ofstream(log, std::ios::app | std::ios::binary)
                 << passOf("2026-05-09T09:00:00+02:00", "FR1.DAT", 20);
         },
         monday},
        {"a unit file added", [](TempWorkDir& dir) { dir.writeFile("FR2.DAT", ""); }, monday},
        {"the next day", [](TempWorkDir&) {}, monday + std::chrono::days(1)},
        {"the log removed", [&](TempWorkDir&) { std::filesystem::remove(log); }, monday},
        {"a folder in the log's place",
         [&](TempWorkDir&) {
             std::filesystem::remove(log);
             std::filesystem::create_directory(log);
         },
         monday},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ScheduleCache fresh;
        // Each case starts from the same folder, with a cache that has seen nothing. Removing
        // FR2.DAT is no error where it does not exist.
        writeLog();
        std::filesystem::remove(workDir.path() / "FR2.DAT");
        const std::string before = dueTodayLine(fresh.today(files, monday));
        c.make(workDir);
        const std::string truth = freshLine(files, c.today);
        // If the line stayed the same, a cache that noticed nothing would pass too.
        ASSERT_NE(truth, before) << "the change moves the schedule";
        EXPECT_EQ(dueTodayLine(fresh.today(files, c.today)), truth);
        // The log may by now be a file, a folder or gone; remove_all takes all three.
        std::filesystem::remove_all(log);
    }
}

}  // namespace
}  // namespace vek
