#include "realterm/drill_run.hpp"

#include <gtest/gtest.h>

namespace vek::realterm {

namespace {

int cellsNotWhiteOnBlack(const PtySession& session)
{
    int wrong = 0;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            const ScreenCell cell = session.cell(row, column);
            if (cell.foreground != 7 || cell.background != 0) ++wrong;
        }
    return wrong;
}

}  // namespace

TEST(TitleScreen, ShowsItsRowsWhiteOnBlackAndEnterGivesTheMenu)
{
    const DrillRun run;
    PtySession session(run.launch);
    if (!session.waitUntil([&] { return showsTitleScreen(session); })) expectTitleScreen(session);
    EXPECT_EQ(session.cursor(), std::make_pair(17, 54));
    EXPECT_EQ(cellsNotWhiteOnBlack(session), 0);
    EXPECT_TRUE(session.alternateScreen());

    session.type("\r");
    if (!session.waitUntil([&] { return showsMainMenu(session); })) expectMainMenu(session);
    EXPECT_EQ(session.cursor(), std::make_pair(17, 50));
    EXPECT_EQ(cellsNotWhiteOnBlack(session), 0);
    EXPECT_EQ(session.bells(), 0);
}

// On a terminal with no second screen to leave, what X leaves is what the
// learner sees afterwards: the menu cleared away, the cursor below it.
TEST(TitleScreen, XAtTheMenuLeavesTheTerminalClearedWhereItHasOneScreen)
{
    DrillRun run;
    run.launch.environment.emplace_back("TERM", "linux");
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    session.type("\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
    session.type("x\r");
    const auto exit = session.waitExit(2s);
    ASSERT_TRUE(exit.has_value());
    EXPECT_FALSE(session.alternateScreen());
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(session.rowText(row), std::string(80, ' ')) << "row " << row;
    EXPECT_EQ(session.cursor().second, 1);
    EXPECT_EQ(session.cursor().first, 25);
}

TEST(TitleScreen, EchoOfATypedKeyCostsOneByte)
{
    const DrillRun run;
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    session.drain(50ms);
    const std::size_t before = session.bytesRead();
    session.type("a");
    ASSERT_TRUE(session.waitForText(17, 54, "a"));
    // Whatever the first echo cost arrives before the second one.
    session.type("b");
    ASSERT_TRUE(session.waitForText(17, 55, "b"));
    EXPECT_EQ(session.bytesRead() - before, 2u);
}

TEST(TitleScreen, KeysOutsideTheLineAreIgnoredAndUtf8BecomesTheDrillsLetters)
{
    const DrillRun run;
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    // ^Z and ^\ (neither suspends nor quits), arrows, F1, F5, a paste's markers,
    // a character code page 437 lacks, then an e with an acute accent.
    session.type("\x1a\x1c\x1b[A\x1bOP\x1b[15~\x1b[200~\x1b[201~\xe2\x82\xac\xc3\xa9");
    ASSERT_TRUE(session.waitForText(17, 54, "é")) << session.rowText(17);
    EXPECT_EQ(session.textAt(17, 55, 5), "     ");
    session.type("\x7f"
                 "z");
    ASSERT_TRUE(session.waitForText(17, 54, "z "));
}

}  // namespace vek::realterm
