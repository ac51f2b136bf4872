#include "cli/progress_command.hpp"
#include "cli_fixture.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "support/temp_work_dir.hpp"

#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace vek {
namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

class ProgressCommandTest : public test::CliTest {
  protected:
    ProgressCommandTest()
    {
        workDir.writeFile("FR1.DAT", "");
        workDir.writeFile("FR2.DAT", "");
        workDir.writeFile("FR3.DAT", "");
        // Title lists may hold each unit's number, which the table has already.
        workDir.writeFile("set1.FRN", "\" 1  Greetings \",Food,\" 3   \"\r\n");
        const std::string today = localTimeText(std::time(nullptr));
        std::string log = passLogHeader();
        log += passLogRows({today,
                            "FR1.DAT",
                            PassDirection::EnglishToFrench,
                            19,
                            {{4, "l'\x82l\x8Ave", "l'\x82l\x8Ave", "l'eleve"}}});
        log += passLogRows({today, "FR1.DAT", PassDirection::FrenchToEnglish, 20, {}});
        workDir.writeFile(passLogName, log);
    }

    CommandRun runProgress(const std::vector<std::string>& arguments)
    {
        out.str({});
        err.str({});
        const int status = runProgressCommand(arguments, disk, out, err);
        return {status, out.str(), err.str()};
    }
};

TEST_F(ProgressCommandTest, PrintsEveryUnitAsTheScreenShowsIt)
{
    const CommandRun all = runProgress({});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(all.out, " Unit Title                       Passes  Last  Best  Days  Last 12\n"
                       "    1 Greetings                        2    20    20     0  "
                       "··········▓█\n"
                       "    2 Food                             0  never drilled\n"
                       "    3                                  0  never drilled\n");
}

TEST_F(ProgressCommandTest, PrintsTheChartAndTheMissedWordsOfOneUnit)
{
    const CommandRun one = runProgress({"1"});
    EXPECT_EQ(one.status, 0);
    std::istringstream lines(one.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 18u) << one.out;
    EXPECT_EQ(rows[0], "Unit 1   Greetings");
    EXPECT_EQ(rows[1], "Passes 2   Last 20   Best 20   Days since the last pass 0");
    EXPECT_EQ(rows[3], "20 ┤ ▄▄ ██");  // 19 ends in a half block
    EXPECT_EQ(rows[4], "   │ ██ ██");
    EXPECT_EQ(
        rows[13], " 0 └" + [] {
            std::string line;
            for (int i = 0; i < 61; ++i)
                line += "─";
            return line;
        }());
    EXPECT_EQ(rows[14], "     19 20");
    EXPECT_EQ(rows[16], "Times  Missed most often                 Last wrong answer");
    EXPECT_EQ(rows[17], "    1  l'élève                           l'eleve");
}

TEST_F(ProgressCommandTest, TellsWhatItCouldNotRead)
{
    workDir.writeFile(passLogName, workDir.readFile(passLogName) + "\x01\x02\n" + "cut");
    const CommandRun damaged = runProgress({});
    EXPECT_EQ(damaged.status, 0);
    EXPECT_EQ(damaged.err, "vek progress: 2 lines of progress.tsv could not be read and were "
                           "left out\n");

    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    const Case cases[] = {{{"1", "2"}, 2}, {{"-x"}, 2}, {{""}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.size());
        const CommandRun refused = runProgress(c.arguments);
        EXPECT_EQ(refused.status, c.status);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "usage: vek progress [UNIT]\n");
    }

    std::filesystem::remove(workDir.path() / passLogName);
    std::filesystem::create_directory(workDir.path() / passLogName);
    const CommandRun unreadable = runProgress({});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.out, "");
    EXPECT_NE(unreadable.err.find("progress.tsv cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace vek
