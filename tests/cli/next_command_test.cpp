/*
 * Checks which units the next command proposes for today, from the unit files in a test folder and
 * a log of passes built row by row. The tests write empty unit files, since only their names
 * matter here, then a log with dates relative to a fixed today, 4 May, and compare the printed
 * list. The last test sets the clock itself to show that the day comes from there. A unit in box 1
 * falls due the day after its pass, and the expected texts rest on that.
 */
#include "cli_fixture.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace vek {
namespace {

// A time on the day so many days before today (after, when negative).
std::string daysAgo(int days)
{
    // Noon in UTC is the same calendar day in every zone less than twelve hours away, so the day
    // counts do not shift with the local zone.
    return dateText(localDateOf(test::fixedNoon) - std::chrono::days(days)) + "T12:00:00+00:00";
}

PassRecord pass(int days, std::string unit, int score,
                PassDirection direction = PassDirection::EnglishToFrench)
{
    return {daysAgo(days), std::move(unit), direction, score, {}};
}

class NextCommandTest : public test::CliTest {
  protected:
    // The tail is added as raw text after the proper rows, which lets a test put damaged or
    // cut-off lines into the log.
    void writeLog(const std::vector<PassRecord>& passes, std::string tail = "")
    {
        std::string log = passLogHeader();
        for (const PassRecord& p : passes)
            log += passLogRows(p);
        workDir.writeFile(passLogName, log + tail);
    }
};

// Due units come before new ones, and at most two new units are begun in a day. FR44.DAT has a
// pass in the log but no file, so it is not listed.
TEST_F(NextCommandTest, AUnitMissedYesterdayComesFirstThenTwoNewUnits)
{
    for (const char* name : {"FR1.DAT", "FR2.DAT", "FR3.DAT", "FR7.DAT", "FR9.DAT"})
        workDir.writeFile(name, "");
    // Three days of unit 7: 19 and 19 move it up to box 2, 12 puts it back to box 1.
    writeLog({pass(3, "FR7.DAT", 19), pass(2, "FR7.DAT", 19), pass(1, "FR7.DAT", 12),
              pass(0, "FR9.DAT", 18), pass(5, "FR44.DAT", 3)});
    EXPECT_EQ(run({"next"}), 0);
    EXPECT_EQ(err.str(), "");
    // Unit 9, begun today, takes one of the two places for new units.
    EXPECT_EQ(out.str(), "7  English to French  due today  box 1  last 12/20\n"
                         "1  new\n");

    // With --all the list goes by unit number, and the new units beyond today's places are marked
    // as such.
    EXPECT_EQ(run({"next", "--all"}), 0);
    EXPECT_EQ(out.str(), "1  new\n"
                         "2  new, not today\n"
                         "3  new, not today\n"
                         "7  English to French  due today  box 1  last 12/20\n"
                         "9  English to French  due 5 May  box 1  last 18/20\n");
}

// The longest overdue comes first, and each direction of a unit has its own due date. A pass 9
// days ago was due 8 days ago, one 6 days ago 5, one 4 days ago 3. The file fr5.dat matches
// FR5.DAT in the log despite its case.
TEST_F(NextCommandTest, OverdueUnitsByDaysEachDirectionApartAndAFutureDateIsToday)
{
    for (const char* name : {"FR3.DAT", "fr5.dat", "FR8.DAT"})
        workDir.writeFile(name, "");
    // Titles may stand on one line, parted by commas: unit 3 takes the third, unit 8 the quoted
    // eighth. Its accented letters are single bytes here and are printed as UTF-8.
    workDir.writeFile("set1.FRN", "a,b,The House,d,e,f,g,\"Les \x82l\x8Aves\"\r\n");
    writeLog({pass(6, "FR3.DAT", 20), pass(4, "FR5.DAT", 10),
              pass(9, "FR5.DAT", 16, PassDirection::FrenchToEnglish), pass(-40, "FR8.DAT", 20)});
    EXPECT_EQ(run({"next"}), 0);
    // Unit 8, drilled on a clock set 40 days ahead, is due today.
    EXPECT_EQ(out.str(),
              "5  e  French to English  due 8 days ago  box 1  last 16/20\n"
              "3  The House  English to French  due 5 days ago  box 1  last 20/20\n"
              "5  e  English to French  due 3 days ago  box 1  last 10/20\n"
              "8  Les \xC3\xA9l\xC3\xA8ves  English to French  due today  box 1  last 20/20\n");
}

TEST_F(NextCommandTest, SaysWhatItCouldNotReadAndWhenNothingIsDue)
{
    workDir.writeFile("FR4.DAT", "");
    // No log yet: every unit is new.
    EXPECT_EQ(run({"next"}), 0);
    EXPECT_EQ(out.str(), "4  new\n");

    // Neither added line is a whole row, and the second also lacks its line end. Both are counted
    // in the warning, the good row is still used, and the status stays 0.
    writeLog({pass(0, "FR4.DAT", 20)}, "damaged\tline\n2026-01-01T00:00:00+01:00\tFR4.DAT\tE");
    EXPECT_EQ(run({"next"}), 0);
    EXPECT_EQ(out.str(), "Nothing is due today. Next: 4 on 5 May.\n");
    EXPECT_EQ(err.str(),
              "vek: next: 2 lines of progress.tsv could not be read and were left out\n");

    std::filesystem::remove(workDir.path() / "FR4.DAT");
    EXPECT_EQ(run({"next"}), 0);
    EXPECT_EQ(out.str(), "No unit files in " + folder() + ".\n");

    std::filesystem::remove(workDir.path() / passLogName);
    // A folder in place of the log can be neither read nor taken for a missing file. A missing log
    // just means that every unit is new; an unreadable one ends with status 1 and no list.
    std::filesystem::create_directory(workDir.path() / passLogName);
    workDir.writeFile("FR4.DAT", "");
    EXPECT_EQ(run({"next"}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "vek: next: the log of passes progress.tsv cannot be read\n");

    // An argument, a repeated option and an unknown one are all refused with the usage on standard
    // error; --help prints it on standard output with status 0.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"next", "7"}, {"next", "--all", "--all"}, {"next", "-a"}}) {
        EXPECT_EQ(run(wrong), 2) << wrong.back();
        EXPECT_TRUE(err.str().starts_with("usage: vek next [--all]\n")) << err.str();
    }
    EXPECT_EQ(run({"next", "--help"}), 0);
    EXPECT_TRUE(out.str().starts_with("usage: vek next [--all]\n"));
    // The words of the progress screen's page, as it has them.
    EXPECT_NE(out.str().find("\nNEW, DUE AND BOX\nA unit is new until its first pass."),
              std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// The same log gives three answers as the clock moves. The pass is on 9 March, so the unit is due
// on the 10th.
TEST_F(NextCommandTest, TakesTheDayFromTheClock)
{
    workDir.writeFile("FR4.DAT", "");
    writeLog({{"2026-03-09T21:00:00+00:00", "FR4.DAT", PassDirection::EnglishToFrench, 20, {}}});
    clock.set(1773144000);  // 2026-03-10T12:00:00Z
    EXPECT_EQ(run({"next"}), 0);
    EXPECT_EQ(out.str(), "4  English to French  due today  box 1  last 20/20\n");
    // Noon on 9 March, nine hours before the time of the pass. Only the dates are compared, so the
    // pass counts as today's.
    clock.set(1773057600);  // the day of the pass
    EXPECT_EQ(run({"next"}), 0);
    EXPECT_EQ(out.str(), "Nothing is due today. Next: 4 on 10 Mar.\n");
    // Now 12 March, two days after the due date.
    clock.advanceDays(3);
    EXPECT_EQ(run({"next"}), 0);
    EXPECT_EQ(out.str(), "4  English to French  due 2 days ago  box 1  last 20/20\n");
}

}  // namespace
}  // namespace vek
