/*
 * Checks the single page of program rules through a test console: its exact text, the place of the
 * cursor, and what each kind of reply does. The first test compares the screen captured at the
 * prompt with one built from a table. The others queue one reply each and tell a normal return
 * from the exceptions LeaveProgram and ReturnToMenu.
 */
#include "console/run_failure.hpp"
#include "drill/reference/rules_page.hpp"
#include "drill/state/next_screen.hpp"
#include "support/test_console.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace vek {
namespace {

// A piece of text and where it starts, with row and column counted from 1.
struct Text {
    int row;
    int column;
    std::string_view text;
};

TEST(RulesPage, ShowsTheRulesAndTheTenAccentCodesAtTheirColumns)
{
    // Several entries may share a row, as the five circumflex codes on row 10 do. A cell that no
    // entry covers is expected to be blank.
    const Text texts[] = {
        {2, 33, "PROGRAM RULES"},
        {4, 4, "Use the Singular, Masculine and Polite Forms Unless Noted Otherwise."},
        {6, 4, "Use Capitals According to French Rules and to Match the English."},
        {8, 4, "Enter Accented Letters as follows:"},
        {10, 4, "for \x83 use a^"},
        {10, 19, "for \x88 use e^"},
        {10, 34, "for \x8c use i^"},
        {10, 49, "for \x93 use o^"},
        {10, 64, "for \x96 use u^"},
        {12, 19, "for \x85 use a`"},
        {12, 34, "for \x8a use e`"},
        {12, 49, "for \x97 use u`"},
        {14, 23, "for \x82 use e'"},
        {14, 39, "for \x87 use c&"},
        {16, 10, "Accented Capitals and Double Dotted u and i will not be used."},
        {18, 29, "Press ENTER to Continue"},
    };
    // One entry more than the 25 rows, so that the row number is the index and entry 0 is left
    // over.
    std::array<std::string, 26> expected;
    expected.fill(std::string(80, ' '));
    for (const auto& t : texts)
        expected[static_cast<std::size_t>(t.row)].replace(static_cast<std::size_t>(t.column - 1),
                                                          t.text.size(), t.text);

    test::TestConsole console;
    // The reply has to be waiting before the page is shown, since the page reads it before it
    // returns.
    console.typeLines({""});
    showRulesPage(console);
    const VirtualScreen& screen = console.screenAtEnter(0);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(screen.rowText(row), expected[static_cast<std::size_t>(row)]) << "row " << row;
    // The prompt ends in three blanks: typing starts three columns after Continue.
    EXPECT_EQ(screen.cursorRow(), 18);
    // The last word of the prompt ends in column 51, the three blanks fill columns 52 to 54, and
    // the cursor follows.
    EXPECT_EQ(screen.cursorColumn(), 55);
}

// R and S get no special treatment here, unlike at some other prompts. X and M are left out
// because they end the page by exception.
TEST(RulesPage, ComesBackWhateverIsTyped)
{
    for (const auto reply : {"", "R", "r", "S", "xx", "the rules"}) {
        SCOPED_TRACE(reply);
        test::TestConsole console;
        console.typeLines({reply});
        EXPECT_NO_THROW(showRulesPage(console));
        // No reply left and one captured screen together show that the page asked exactly once.
        EXPECT_TRUE(console.terminal.keys.empty());
        EXPECT_EQ(console.terminal.screensAtKeys.size(), 1u) << "the page is not asked again";
    }
}

TEST(RulesPage, XLeavesTheProgramAndMGoesToTheMenu)
{
    {
        test::TestConsole console;
        console.typeLines({"X"});
        EXPECT_THROW(showRulesPage(console), LeaveProgram);
        // Row 2 holds the title while the page is up, so a blank row 2 shows that the page was
        // wiped before the exception left.
        EXPECT_EQ(console.screen().rowText(2), std::string(80, ' ')) << "the screen is cleared";
    }
    for (const auto reply : {"M", "m"}) {
        SCOPED_TRACE(reply);
        test::TestConsole console;
        console.typeLines({reply});
        EXPECT_THROW(showRulesPage(console), ReturnToMenu);
    }
}

}  // namespace
}  // namespace vek
