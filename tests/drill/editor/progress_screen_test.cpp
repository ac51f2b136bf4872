/*
 * Runs the progress screen on a console of typed lines, against a log of passes and unit files in
 * a temporary folder, then compares rows of the screens captured at the prompts. The fixture
 * writes one log; a test that needs another appends to it, replaces it or puts a folder in its
 * place before the run. The log's times are taken from the console's test clock, so "today" and
 * "due" do not hang on the real date. Screen 0 is the list as first shown, and the typed lines
 * lead on to the later ones.
 */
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
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek {
namespace {

std::string trimmed(const VirtualScreen& screen, int row)
{
    // A blank row gives an empty string: find_last_not_of then returns npos, and npos + 1 wraps to
    // 0, so the whole text is erased.
    std::string text = screen.rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class ProgressScreenTest : public ::testing::Test {
  protected:
    ProgressScreenTest()
    {
        // Empty unit files are enough to be listed; set1.FRN names unit 1 Greetings and unit 2
        // Food.
        workDir.writeFile("FR1.DAT", "");
        workDir.writeFile("FR2.DAT", "");
        workDir.writeFile("set1.FRN", "Greetings,Food\r\n");
        const std::string today = localTimeText(console.testClock.now());
        // Unit 1 is passed three times today, and le chien is missed at 12 and at 17 but not at
        // 20, which makes the 2 in the table of missed words. Unit 9 has a pass but no file, and
        // the last line is there to be counted as unreadable.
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
    // PROGRESS begins at offset 36 and the page number at 36 + 8 + 22 = 66, the offsets at which
    // other tests here cut this row.
    EXPECT_EQ(trimmed(list, 2),
              std::string(36, ' ') + "PROGRESS" + std::string(22, ' ') + "Page 1 of 1");
    // Unit 1, begun today, leaves one of the day's two places for new units.
    EXPECT_EQ(trimmed(list, 3), "   Due today: none (new: 2)");
    EXPECT_EQ(trimmed(list, 4), progressHeading());
    // 12, 20 and 17 on one day: the last two are practice, box 1.
    const std::string first = trimmed(list, 6);
    EXPECT_EQ(first.substr(0, 57), "    1 Greetings          E        3    17    20     0   1");
    // Twelve places for passes, the latest on the right: nine fillers, then 12, 20 and 17, a
    // higher score in a fuller shade.
    EXPECT_EQ(first.substr(64), "  " + std::string(9, '\xFA') + "\xB1\xDB\xB2");
    EXPECT_EQ(trimmed(list, 7),
              "    2 Food                        0                          new  never drilled");
    // Unit 9's file is gone: no box, no day.
    EXPECT_EQ(trimmed(list, 8).substr(0, 64),
              "    9                    F        1     3     3     0           ");
    EXPECT_EQ(trimmed(list, 9), "");
    EXPECT_EQ(trimmed(list, 22), "   1 line of the log could not be read and was left out.");
    EXPECT_EQ(trimmed(list, 24),
              "  Unit Number for its Chart, R for a Review, or ENTER for the Editor Menu");

    const VirtualScreen& unit = console.screenAtPrompt(1);
    EXPECT_EQ(trimmed(unit, 2), "  Unit 1   Greetings");
    EXPECT_EQ(trimmed(unit, 3),
              "  English to French   Passes 3   Last 17   Best 20   Drilled today");
    EXPECT_EQ(trimmed(unit, 4), "");
    const auto chart = scoreChart({12, 20, 17});
    for (std::size_t row = 0; row < chart.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(unit.rowText(5 + static_cast<int>(row)).substr(2, chart[row].size()), chart[row]);
    }
    // The bar of 17 is eight full rows and a half block.
    EXPECT_EQ(unit.cellAt(6, 3 + 5 + 2 * 3).byte, 0xDC);
    // At two points a row, 17 makes 8.5 rows. The chart starts at row 5, which a 20 reaches, so
    // the half block of 17 is in row 6 and its full blocks start in row 7.
    EXPECT_EQ(unit.cellAt(7, 3 + 5 + 2 * 3).byte, 0xDB);
    EXPECT_EQ(trimmed(unit, 17), "");
    EXPECT_EQ(trimmed(unit, 18), "  " + missedHeading());
    EXPECT_EQ(trimmed(unit, 19), "      2  le chien                          le chein");
    EXPECT_EQ(trimmed(unit, 24), "                       Press ENTER to Return to the List");

    // ENTER brings back the same page of the list, and ENTER there leaves.
    EXPECT_EQ(console.screenAtPrompt(2).rowText(6), list.rowText(6));
    EXPECT_EQ(console.terminal.screensAtPrompts.size(), 3u);
}

TEST_F(ProgressScreenTest, BothDirectionsAreShownApart)
{
    // The new pass is appended, so the fixture's three from English to French stay and unit 1 gets
    // a second line in the list.
    std::string log = workDir.readFile(passLogName);
    const std::string today = localTimeText(console.testClock.now());
    std::vector<MissedItem> missed;
    for (int item = 1; item <= 16; ++item)
        missed.push_back({item, "mot " + std::to_string(item), "mot", "x"});
    log += passLogRows({today, "FR1.DAT", PassDirection::FrenchToEnglish, 4, missed});
    workDir.writeFile(passLogName, log);
    console.typeLines({"1", "", ""});
    runProgressScreen(console, state);

    const VirtualScreen& list = console.screenAtPrompt(0);
    EXPECT_EQ(trimmed(list, 6).substr(0, 57),
              "    1 Greetings          E        3    17    20     0   1");
    EXPECT_EQ(trimmed(list, 7).substr(0, 57),
              "                         F        1     4     4     0   1");
    EXPECT_EQ(trimmed(list, 8).substr(0, 10), "    2 Food");

    const VirtualScreen& unit = console.screenAtPrompt(1);
    EXPECT_EQ(trimmed(unit, 3),
              "  English to French   Passes 3   Last 17   Best 20   Drilled today");
    EXPECT_EQ(trimmed(unit, 4), "  French to English   Passes 1   Last 4   Best 4   Drilled today");
    // Two charts of the last ten passes, side by side, each named under it.
    const auto left = scoreChart({12, 20, 17}, 10);
    const auto right = scoreChart({4}, 10);
    for (std::size_t row = 0; row < left.size(); ++row) {
        SCOPED_TRACE(row);
        const std::string text = unit.rowText(5 + static_cast<int>(row));
        EXPECT_EQ(text.substr(2, left[row].size()), left[row]);
        EXPECT_EQ(text.substr(40, right[row].size()), right[row]);
    }
    // Each name starts five places into its chart: 2 + 5 = 7 on the left, and 7 + 17 + 21 = 45 =
    // 40 + 5 on the right.
    EXPECT_EQ(trimmed(unit, 17), std::string(7, ' ') + "English to French" + std::string(21, ' ') +
                                     "French to English");
    // Seventeen words missed: three rows, and how many more there are.
    EXPECT_EQ(trimmed(unit, 19).substr(0, 18), "      2  le chien ");
    // le chien, missed twice, leads the 16 words missed once, and 17 words less three rows leave
    // the 14 of the next line. Among equals mot 15 comes ahead of mot 1.
    EXPECT_EQ(trimmed(unit, 21).substr(0, 16), "      1  mot 15 ");
    EXPECT_EQ(trimmed(unit, 22), "         and 14 more, all listed by vek progress");
    EXPECT_EQ(trimmed(unit, 23), "");
}

// The main menu's way: a number beyond single precision is out of range and the
// prompt asks again; a file of such a name is no unit of the list.
TEST_F(ProgressScreenTest, AskAgainForWhatIsNoUnitNumberAndSayWhatIsNotThere)
{
    // Single precision ends near 3.4e38, below both 1e39 and a number of forty nines.
    workDir.writeFile("FR1e39.DAT", "");
    workDir.writeFile("FR" + std::string(40, '9') + ".DAT", "");
    // Four answers are refused and 55 is taken, so prompts 0 to 4 show the list, 5 the unit and 6
    // the list again.
    console.typeLines({std::string(40, '9'), "1e39", "abc", "0", "55", "", ""});
    runProgressScreen(console, state);
    ASSERT_EQ(console.terminal.screensAtPrompts.size(), 7u);
    for (std::size_t prompt = 0; prompt < 5; ++prompt) {
        SCOPED_TRACE(prompt);
        EXPECT_EQ(trimmed(console.screenAtPrompt(prompt), 2).substr(36, 8), "PROGRESS");
        // Units 1, 2 and 9 fill rows 6 to 8; a blank row 9 shows that the two odd files got no
        // line.
        EXPECT_EQ(trimmed(console.screenAtPrompt(prompt), 9), "");
    }
    const VirtualScreen& unknown = console.screenAtPrompt(5);
    EXPECT_EQ(trimmed(unknown, 2), "  Unit 55");
    EXPECT_EQ(trimmed(unknown, 3), "  No unit file FR55.DAT here and no pass of it in the log.");
    EXPECT_EQ(trimmed(unknown, 18), "");
}

TEST_F(ProgressScreenTest, ALogThatIsAFolderIsSaidToBeUnreadable)
{
    // The file has to go first, as a folder cannot be made where a file of that name stands. The
    // folder keeps the name present but gives no text to read.
    std::filesystem::remove(workDir.path() / passLogName);
    std::filesystem::create_directory(workDir.path() / passLogName);
    console.typeLines({"R", ""});
    runProgressScreen(console, state);
    // R says why no review can be built, not that nothing was missed.
    EXPECT_EQ(trimmed(console.screenAtPrompt(1), 22),
              "   No review: the words missed are in the log of passes, which cannot be read.");
    const VirtualScreen& list = console.screenAtPrompt(0);
    // Nothing tells what is due, so no new unit is offered either.
    EXPECT_EQ(trimmed(list, 3), "   Due today: cannot tell, as the log of passes cannot be read");
    // Greetings shows no passes, yet it is not marked new as Food is when the log can be read:
    // whether it was drilled is not known.
    EXPECT_EQ(trimmed(list, 6),
              "    1 Greetings                   0                               never drilled");
    EXPECT_EQ(trimmed(list, 22), "   The log of passes progress.tsv cannot be read.");
}

TEST_F(ProgressScreenTest, XAndMWorkAtEveryPrompt)
{
    // X ends the program and M goes back to the menu, in either case of the letter, and both leave
    // by an exception rather than a return. A leading 2 tries the letter on a unit's screen
    // instead of the list.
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
    // Unit 9 now has its file, and no unit has passes in both directions, so 20 units take 20
    // lines: 16 in rows 6 to 21 of the first page, then 4.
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
              "  Unit Number for its Chart, R for a Review, or ENTER for the Next Page");
    EXPECT_EQ(trimmed(second, 6).substr(0, 5), "   17");
    EXPECT_EQ(trimmed(second, 9).substr(0, 5), "   20");
    EXPECT_EQ(trimmed(second, 10), "");
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

TEST_F(ProgressScreenTest, TheDueLineNamesTheMostOverdueWithinItsRow)
{
    const std::time_t now = console.testClock.now();
    std::string log = passLogHeader();
    for (int unit = 100; unit < 140; ++unit) {
        workDir.writeFile("FR" + std::to_string(unit) + ".DAT", "");
        // Unit 139 drilled longest ago.
        const auto daysAgo = unit == 139 ? 9 : 3;
        log += passLogRows({localTimeText(now - daysAgo * 86400),
                            "FR" + std::to_string(unit) + ".DAT",
                            PassDirection::EnglishToFrench,
                            10,
                            {}});
    }
    // Replaces the fixture's log, so that these 40 units are the ones due and unit 1 is not among
    // the drilled.
    workDir.writeFile(passLogName, log);
    console.typeLines({"M"});
    EXPECT_THROW(runProgressScreen(console, state), ReturnToMenu);
    const std::string due = trimmed(console.screenAtPrompt(0), 3);
    // The most overdue comes first and equal ones go by number. Units that do not fit are given as
    // a count, and with so many due no new one is offered.
    EXPECT_TRUE(due.starts_with("   Due today: 139, 100, 101, ")) << due;
    EXPECT_TRUE(due.ends_with(" more (new units wait while 40 are due)")) << due;
    // At most 79 characters keep the line clear of column 80, and the heading still in row 4 shows
    // that it did not run on.
    EXPECT_LE(due.size(), 79u);
    EXPECT_EQ(trimmed(console.screenAtPrompt(0), 4), progressHeading());
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

TEST_F(ProgressScreenTest, HShowsWhatNewDueAndBoxMean)
{
    console.typeLines({"H", "", ""});
    runProgressScreen(console, state);
    EXPECT_EQ(trimmed(console.screenAtPrompt(0), 23), "   H for what new, due and box mean");
    const VirtualScreen& words = console.screenAtPrompt(1);
    // The title has 16 characters, and 32 + 16 + 32 = 80 puts it in the middle of the row.
    EXPECT_EQ(trimmed(words, 2), std::string(32, ' ') + "NEW, DUE AND BOX");
    EXPECT_EQ(trimmed(words, 5),
              "  A unit is new until its first pass. Two new units are offered a day at most,");
    EXPECT_EQ(trimmed(words, 24), "                       Press ENTER to Return to the List");
    EXPECT_EQ(trimmed(console.screenAtPrompt(2), 4), progressHeading());
}

}  // namespace
}  // namespace vek
