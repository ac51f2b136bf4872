/*
 * Checks the two information pages row by row, each shown directly by its own function and without
 * the pager around it. A line is typed ahead, the function returns that line with its outer blanks
 * removed, and the screen kept at ENTER is compared with the expected text, prompt and cursor
 * place. Rows below the prompt must be blank, so leftovers of an earlier screen are caught too.
 */
#include "info/info_pages.hpp"
#include "support/screen_rows.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek {
namespace {

// Thirty blanks, 39 characters of text and three blanks make 72, so typing starts in column 73.
const std::string pagerPrompt =
    "                              Enter X or M or Press ENTER to Continue   ";

using test::trimmed;

class InfoPagesTest : public ::testing::Test {
  protected:
    test::TempWorkDir workDir;
    test::TestConsole console;
};

TEST_F(InfoPagesTest, PageOneIsOneParagraphOfEighteenShortLines)
{
    // Something already on the screen shows that the page clears it: row 1 must hold the page's
    // own text afterwards.
    console.printLine("left from before");
    console.typeLines({" typed "});
    EXPECT_EQ(showProgramInformation(console), "typed");
    const VirtualScreen& page = console.screenAtEnter(0);
    EXPECT_EQ(trimmed(page.rowText(1)),
              "You are likely to learn a language much faster if tackled in short segments.");
    EXPECT_EQ(trimmed(page.rowText(18)), "reverse modes.  Enter VEK to start program.");
    for (int row = 1; row <= 18; ++row) {
        SCOPED_TRACE(row);
        const std::string line = trimmed(page.rowText(row));
        EXPECT_LE(line.size(), 76u);
        EXPECT_GT(line.size(), 30u);   // a paragraph, no gaps
        EXPECT_NE(line.front(), ' ');  // from column 1
    }
    // The start command is told once, on the last line only.
    for (int row = 1; row <= 17; ++row)
        EXPECT_EQ(page.rowText(row).find("VEK"), std::string::npos) << row;
    // The echo keeps the blanks as typed although the returned answer drops them. 72 columns of
    // prompt and 8 of echo and padding fill the row of 80.
    EXPECT_EQ(page.rowText(19), pagerPrompt + " typed  ");
    for (int row = 20; row <= 25; ++row)
        EXPECT_EQ(trimmed(page.rowText(row)), "") << row;
    EXPECT_EQ(page.cursorRow(), 19);
    // The seven typed characters, blanks included, move the cursor from column 73 to 80.
    EXPECT_EQ(page.cursorColumn(), 73 + 7);
}

TEST_F(InfoPagesTest, PageTwoHasItsTenRowsAndThePrompt)
{
    console.typeLines({""});
    EXPECT_EQ(showPronunciationNotes(console), "");
    const VirtualScreen& page = console.screenAtEnter(0);
    EXPECT_EQ(trimmed(page.rowText(1)),
              "Even words common to English are pronounced so differently from English");
    // The lower bound on the length shows that no row of the paragraph is blank or nearly so.
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        const std::string line = trimmed(page.rowText(row));
        EXPECT_LE(line.size(), 76u);
        EXPECT_GT(line.size(), 30u);
        EXPECT_NE(line.front(), ' ');
    }
    EXPECT_NE(page.rowText(5).find(" S "), std::string::npos);  // the guide's key
    // Rows 6 to 11 in order, so row 6 is at index 0. Trimming leaves the leading blanks of the
    // prompt in place, which keeps its column under test.
    const std::string rest[] = {
        "",
        "You may need to change some dip switches to print accented characters.",
        "See your printer book or dealer for this.",
        "Note: M (m) at any input point gets you back to the Menu and X (x) to DOS.",
        "",
        trimmed(pagerPrompt),
    };
    for (int row = 6; row <= 11; ++row)
        EXPECT_EQ(trimmed(page.rowText(row)), rest[row - 6]) << row;
    EXPECT_EQ(page.cursorRow(), 11);
    // An empty answer leaves the cursor right behind the 72 columns of the prompt.
    EXPECT_EQ(page.cursorColumn(), 73);
    for (int row = 12; row <= 25; ++row)
        EXPECT_EQ(trimmed(page.rowText(row)), "") << row;
}

}  // namespace
}  // namespace vek
