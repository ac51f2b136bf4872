/*
 * Writes a log of more than 70,000,000 bytes into a temporary folder, reads the folder back
 * through the real disk and checks that the two passes at the very end still decide what unit 1
 * shows. The units read then go to the scheduler, so a reader that stopped early would show in the
 * figures and in the due line.
 */
#include "console/posix_file_system.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/progress_folder.hpp"
#include "material/progress/schedule.hpp"
#include "support/temp_work_dir.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vek {
namespace {

CalendarDate day(std::string_view text)
{
    return *calendarDateOf(text);
}

// Past the 64 MB a log was once cut at, the newest pass still counts: it is
// the one that moves the unit.
TEST(FolderProgress, AVeryLongLogIsReadToItsLastPass)
{
    TempWorkDir workDir;
    workDir.writeFile("FR1.DAT", "");
    workDir.writeFile("FR2.DAT", "");
    {
        // The stream has its own block because it must be closed, and so flushed, before the size
        // is asked and the folder read.
        std::ofstream log(workDir.path() / std::string(passLogName), std::ios::binary);
        log << passLogHeader();
        const std::string old = passLogRows({"2026-01-01T10:00:00+01:00",
                                             "FR2.DAT",
                                             PassDirection::EnglishToFrench,
                                             17,
                                             {{3, "le chat", "le chat", "le cha"}}});
        // Whole rows are added until the limit is passed, so none is cut and badLines can stay 0.
        for (std::size_t bytes = 0; bytes < 70'000'000; bytes += old.size())
            log << old;
        log << passLogRows({"2026-05-03T10:00:00+01:00", "FR1.DAT", PassDirection::EnglishToFrench,
                            12, {}});
        log << passLogRows({"2026-05-04T09:00:00+01:00", "FR1.DAT", PassDirection::FrenchToEnglish,
                            19, {{7, "la rue", "the street", ""}}});
    }
    ASSERT_GT(std::filesystem::file_size(workDir.path() / std::string(passLogName)), 70'000'000u);

    PosixFileSystem disk;
    const CalendarDate today = day("2026-05-04");
    const FolderProgress progress = readFolderProgress(disk, today);
    EXPECT_EQ(progress.badLines, 0u);
    EXPECT_FALSE(progress.logUnreadable);
    EXPECT_TRUE(progress.passes.empty());  // none asked for
    ASSERT_EQ(progress.units.size(), 2u);
    const UnitProgress& one = progress.units[0];
    EXPECT_EQ(one.englishToFrench.lastScore(), 12);
    EXPECT_EQ(one.frenchToEnglish.lastScore(), 19);
    ASSERT_EQ(one.missed.size(), 1u);
    EXPECT_EQ(one.missed[0].french, "la rue");
    EXPECT_GT(progress.units[1].passes(), 500'000);
    // Each old row is one pass with one miss of le chat, so the two counts must agree.
    EXPECT_EQ(progress.units[1].missed.at(0).times, progress.units[1].passes());

    // Unit 1 is due from its 12 of 3 May, which gives box 1 and 4 May; its 19 of today is due
    // tomorrow.
    const UnitSchedule schedule = scheduleOf(progress.units, today);
    // Unit 2, drilled on one day in January, is the most overdue.
    EXPECT_EQ(dueTodayLine(schedule), "Due today: 2, 1");
}

}  // namespace
}  // namespace vek
