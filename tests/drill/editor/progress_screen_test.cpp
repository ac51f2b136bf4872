#include "console/run_failure.hpp"
#include "drill/editor/progress_screen.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/next_screen.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/progress_table.hpp"
#include "material/progress/score_chart.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

std::string trimmed(const VirtualScreen& screen, int row)
{
    std::string text = screen.rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class ProgressScreenTest : public ::testing::Test {
  protected:
    ProgressScreenTest()
    {
        workDir.writeFile("FR1.DAT", "");
        workDir.writeFile("FR2.DAT", "");
        workDir.writeFile("set1.FRN", "Greetings,Food\r\n");
        const std::string today = localTimeText(std::time(nullptr));
        std::string log = passLogHeader();
        for (const int score : {12, 20, 17})
            log += passLogRows(
                {today, "FR1.DAT", PassDirection::EnglishToFrench, score,
                 score == 20 ? std::vector<MissedItem>{}
                             : std::vector<MissedItem>{{4, "le chien", "le chien", "le chein"}}});
        log += passLogRows({today, "FR9.DAT", PassDirection::FrenchToEnglish, 3, {}});
        log += "a line from elsewhere\n";
        workDir.writeFile(passLogName, log);
    }

    TempWorkDir workDir;
    test::TestConsole console;
    DrillState state;
};

TEST_F(ProgressScreenTest, ListsEveryUnitAndShowsTheChartOfTheOneTyped)
{
    console.typeLines({"1", "", ""});
    runProgressScreen(console, state);

    const VirtualScreen& list = console.screenAtPrompt(0);
    EXPECT_EQ(trimmed(list, 2),
              std::string(36, ' ') + "PROGRESS" + std::string(22, ' ') + "Page 1 of 1");
    EXPECT_EQ(trimmed(list, 4), progressHeading());
    EXPECT_EQ(trimmed(list, 6).substr(0, 72),
              "    1 Greetings                        3    17    20     0  " +
                  std::string(9, '\xFA') + "\xB1\xDB\xB2");
    EXPECT_EQ(trimmed(list, 7), "    2 Food                             0  never drilled");
    EXPECT_EQ(trimmed(list, 8).substr(0, 34), "    9                             ");
    EXPECT_EQ(trimmed(list, 9), "");
    EXPECT_EQ(trimmed(list, 22), "   1 line of the log could not be read and was left out.");
    EXPECT_EQ(trimmed(list, 24),
              "  Enter a Unit Number for its Chart, or Press ENTER for the Editor Menu");

    const VirtualScreen& unit = console.screenAtPrompt(1);
    EXPECT_EQ(trimmed(unit, 2), "  Unit 1   Greetings");
    EXPECT_EQ(trimmed(unit, 3), "  Passes 3   Last 17   Best 20   Days since the last pass 0");
    const auto chart = scoreChart({12, 20, 17});
    for (std::size_t row = 0; row < chart.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(unit.rowText(5 + static_cast<int>(row)).substr(2, chart[row].size()), chart[row]);
    }
    // The bar of 17 is eight full rows and a half block.
    EXPECT_EQ(unit.cellAt(6, 3 + 5 + 2 * 3).byte, 0xDC);
    EXPECT_EQ(unit.cellAt(7, 3 + 5 + 2 * 3).byte, 0xDB);
    EXPECT_EQ(trimmed(unit, 18), "  " + missedHeading());
    EXPECT_EQ(trimmed(unit, 19), "      2  le chien                          le chein");
    EXPECT_EQ(trimmed(unit, 24), "                       Press ENTER to Return to the List");

    // ENTER brings back the same page of the list, and ENTER there leaves.
    EXPECT_EQ(console.screenAtPrompt(2).rowText(6), list.rowText(6));
    EXPECT_EQ(console.terminal.screensAtPrompts.size(), 3u);
}

TEST_F(ProgressScreenTest, XAndMWorkAtEveryPrompt)
{
    struct Case {
        std::vector<std::string> typed;
        bool leaves;
    };
    const Case cases[] = {{{"M"}, false}, {{"x"}, true}, {{"2", "m"}, false}, {{"2", "X"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.back());
        test::TestConsole fresh;
        fresh.typeLines(c.typed);
        if (c.leaves)
            EXPECT_THROW(runProgressScreen(fresh, state), LeaveProgram);
        else
            EXPECT_THROW(runProgressScreen(fresh, state), ReturnToMenu);
    }
}

TEST_F(ProgressScreenTest, PagesOfSixteenUnitsTurnWithEnter)
{
    for (int unit = 1; unit <= 20; ++unit)
        workDir.writeFile("FR" + std::to_string(unit) + ".DAT", "");
    console.typeLines({"", "", ""});
    runProgressScreen(console, state);
    ASSERT_EQ(console.terminal.screensAtPrompts.size(), 2u);
    const VirtualScreen& first = console.screenAtPrompt(0);
    const VirtualScreen& second = console.screenAtPrompt(1);
    EXPECT_EQ(trimmed(first, 2).substr(66), "Page 1 of 2");
    EXPECT_EQ(trimmed(first, 21).substr(0, 5), "   16");
    EXPECT_EQ(trimmed(first, 24),
              "  Enter a Unit Number for its Chart, or Press ENTER for the Next Page");
    EXPECT_EQ(trimmed(second, 6).substr(0, 5), "   17");
    EXPECT_EQ(trimmed(second, 9).substr(0, 5), "   20");
    EXPECT_EQ(trimmed(second, 10), "");
}

}  // namespace
}  // namespace vek
