/*
 * Checks the progress command against a small folder of unit files, a title list and a log of
 * passes. The fixture's constructor lays out that folder before each test, and the tests add files
 * or rewrite the log to reach their case. Passes are stamped with the fixture's clock, the same
 * one the command is run with, so "today" and the due dates come out the same on any day. The
 * table, the view of one unit and the refusals are then compared as text, down to the column.
 */
#include "cli_fixture.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "support/temp_work_dir.hpp"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace vek {
namespace {

// 3 May, right-aligned as the table's column has it.
std::string shortDate(CalendarDate date)
{
    // Its own English names, so that the text does not hang on the locale.
    constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::chrono::year_month_day day(date);
    const std::string shown = std::to_string(static_cast<unsigned>(day.day())) + " " +
                              months[static_cast<unsigned>(day.month()) - 1];
    // The longest form, such as "13 May", has 6 characters, so the subtraction cannot fall below
    // zero; "3 May" gets two blanks before it.
    return std::string(7 - shown.size(), ' ') + shown;
}

// Holds copies of both streams, so a test can still look at one run after it has started another.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

class ProgressCommandTest : public test::CliTest {
  protected:
    ProgressCommandTest()
    {
        // Empty files are enough for the table, which lists units by the names in the folder.
        workDir.writeFile("FR1.DAT", "");
        workDir.writeFile("FR2.DAT", "");
        workDir.writeFile("FR3.DAT", "");
        // Title lists may hold each unit's number, which the table has already.
        workDir.writeFile("set1.FRN", "\" 1  Greetings \",Food,\" 3   \"\r\n");
        const std::string today = localTimeText(clock.now());
        std::string log = passLogHeader();
        // One item missed out of 20 gives the 19. The answer differs from the word only in its
        // accents.
        log += passLogRows({today,
                            "FR1.DAT",
                            PassDirection::EnglishToFrench,
                            19,
                            {{4, "l'\x82l\x8Ave", "l'\x82l\x8Ave", "l'eleve"}}});
        // The other direction on the same unit, with all 20 right: unit 1 thus gets two rows in
        // the table and two charts.
        log += passLogRows({today, "FR1.DAT", PassDirection::FrenchToEnglish, 20, {}});
        workDir.writeFile(passLogName, log);
    }

    CommandRun runProgress(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "progress");
        const int status = run(arguments);
        return {status, out.str(), err.str()};
    }
};

TEST_F(ProgressCommandTest, PrintsEveryUnitAsTheScreenShowsIt)
{
    // Titles go by the name as found: FR7b.DAT is not unit 7, and a name no
    // prompt takes for a unit is passed over.
    workDir.writeFile("FR7b.DAT", "");
    workDir.writeFile("FR1e39.DAT", "");
    // Titles count by place in the list. "Seven" is the seventh and must not turn up beside 7b. "
    // 3   " is a number with no title, which leaves unit 3 blank.
    workDir.writeFile("set1.FRN", "\" 1  Greetings \",Food,\" 3   \",d,e,f,Seven\r\n");
    const CommandRun all = runProgress({});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.err, "");
    // Drilled today, box 1: due tomorrow. The first new unit is today's
    // second, unit 1 being the first.
    const std::string tomorrow = shortDate(localDateOf(clock.now()) + std::chrono::days(1));
    // One pass in each direction, so the strip of the last 12 holds a single mark at its right
    // end: ▓ for 19 and █ for 20. Unit 2 is due "new", while units 3 and 7b have nothing in that
    // column.
    EXPECT_EQ(all.out, " Unit Title             Mode Passes  Last  Best  Days Box   Next  Last 12\n"
                       "    1 Greetings          E        1    19    19     0   1" +
                           tomorrow + "  ···········▓\n" +
                           "                         F        1    20    20     0   1" + tomorrow +
                           "  ···········█\n" +
                           "    2 Food                        0                          new  "
                           "never drilled\n"
                           "    3                             0                               "
                           "never drilled\n"
                           "   7b                             0                               "
                           "never drilled\n");
}

TEST_F(ProgressCommandTest, PrintsAChartForEachDirectionAndEveryMissedWordOfOneUnit)
{
    const CommandRun one = runProgress({"1"});
    EXPECT_EQ(one.status, 0);
    std::istringstream lines(one.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 36u) << one.out;
    EXPECT_EQ(rows[0], "Unit 1   Greetings");
    EXPECT_EQ(rows[1], "English to French   Passes 1   Last 19   Best 19   Drilled today");
    EXPECT_EQ(rows[2], "French to English   Passes 1   Last 20   Best 20   Drilled today");
    EXPECT_EQ(rows[3], "English to French   Box 1   Due 5 May");
    EXPECT_EQ(rows[4], "French to English   Box 1   Due 5 May");
    // Takes out the two lines on boxes just checked. Row numbers from here on are two lower than
    // in the printed text.
    rows.erase(rows.begin() + 3, rows.begin() + 5);
    EXPECT_EQ(rows[4], "English to French");
    // Ten rows stand for 20 points, two points to a row. 19 therefore fills nine rows and half of
    // the top one, and 20 in the second chart fills the top row as well.
    EXPECT_EQ(rows[5], "20 ┤ ▄▄");  // 19 ends in a half block
    EXPECT_EQ(rows[6], "   │ ██");
    // The dash is several bytes in UTF-8, so the 61 of them are joined in a loop; std::string(61,
    // c) repeats a single char.
    EXPECT_EQ(
        rows[15], " 0 └" + [] {
            std::string line;
            for (int i = 0; i < 61; ++i)
                line += "─";
            return line;
        }());
    EXPECT_EQ(rows[16], "     19");
    EXPECT_EQ(rows[18], "French to English");
    EXPECT_EQ(rows[19], "20 ┤ ██");
    EXPECT_EQ(rows[30], "     20");
    EXPECT_EQ(rows[32], "Times  Missed most often                 Last wrong answer");
    // The \x82 and \x8A handed to the log come out as é and è in UTF-8.
    EXPECT_EQ(rows[33], "    1  l'élève                           l'eleve");

    // The command lists every word missed, where the screen has room for four.
    std::string log = workDir.readFile(passLogName);
    std::vector<MissedItem> missed;
    // 16 missed and 4 right make up the 20 of a pass.
    for (int item = 1; item <= 16; ++item)
        missed.push_back({item, "mot " + std::to_string(item), "mot", "x"});
    log += passLogRows(
        {localTimeText(clock.now()), "FR2.DAT", PassDirection::EnglishToFrench, 4, missed});
    workDir.writeFile(passLogName, log);
    const CommandRun many = runProgress({"2"});
    EXPECT_EQ(many.status, 0);
    // The blank after the number matters: without it "mot 1" would also be found in "mot 16".
    EXPECT_NE(many.out.find("mot 16 "), std::string::npos);
    EXPECT_NE(many.out.find("mot 1 "), std::string::npos);
}

TEST_F(ProgressCommandTest, TellsWhatItCouldNotRead)
{
    // A date the calendar has not got is damage, not a pass.
    workDir.writeFile(passLogName, workDir.readFile(passLogName) + "\x01\x02\n" +
                                       "2026-13-45T99:99:99+99:99\tFR3.DAT\tE\t20\t0\t\t\t\t\n" +
                                       "cut");
    const CommandRun damaged = runProgress({});
    EXPECT_EQ(damaged.status, 0);
    // The three are the line of control bytes, the row with month 13 and the last line, "cut",
    // which has no line end. The command still succeeds with what is left.
    EXPECT_EQ(damaged.err, "vek: progress: 3 lines of progress.tsv could not be read and were "
                           "left out\n");
    // The damaged row names FR3.DAT with a score of 20, and unit 3 must still show no pass.
    EXPECT_NE(damaged.out.find("    3                             0     "), std::string::npos)
        << damaged.out;

    // Words it does not take, units there are not.
    workDir.writeFile(passLogName, passLogHeader());
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    // Follows the message when the words are wrong, status 2. A proper number without a unit is
    // status 1 and gets no usage.
    const std::string usage = "usage: vek progress [UNIT]\n";
    // More digits than a 64-bit number holds, so the value must be refused and not wrap round to
    // some other unit.
    const std::string fortyDigits(40, '9');
    const Case cases[] = {
        {{"1", "2"}, 2, "vek: progress: it takes one unit number at most\n" + usage},
        {{"-x"}, 2, "vek: progress: unknown option '-x'\n" + usage},
        {{""}, 2, "vek: progress: it takes one unit number at most\n" + usage},
        {{"abc"}, 2, "vek: progress: abc is not a unit number (1 and up)\n" + usage},
        {{"0"}, 2, "vek: progress: 0 is not a unit number (1 and up)\n" + usage},
        {{"1e39"}, 2, "vek: progress: 1e39 is not a unit number (1 and up)\n" + usage},
        {{fortyDigits},
         2,
         "vek: progress: " + fortyDigits + " is not a unit number (1 and up)\n" + usage},
        {{"55"}, 1, "vek: progress: no unit file FR55.DAT here and no pass of it in the log\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const CommandRun refused = runProgress(c.arguments);
        EXPECT_EQ(refused.status, c.status);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, c.err);
    }

    // A folder named like the log: what the unit files tell, and the same
    // words as the screen.
    std::filesystem::remove(workDir.path() / passLogName);
    // The log has to be removed first, as a folder cannot be made under a name a file still has.
    // Opening then fails in a way that differs from a log that is not there.
    std::filesystem::create_directory(workDir.path() / passLogName);
    const CommandRun unreadable = runProgress({});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "vek: progress: the log of passes progress.tsv cannot be read\n");
    // Status 1 does not mean an empty answer: the table is printed from the unit files and titles
    // all the same.
    EXPECT_NE(unreadable.out.find("    2 Food "), std::string::npos);
}

}  // namespace
}  // namespace vek
