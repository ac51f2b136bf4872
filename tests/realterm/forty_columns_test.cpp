#include "realterm/drill_run.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace vek::realterm {

// The praise for a right answer to an even item stands in 40 columns during a
// counted pause: each cell takes two columns of the terminal, and a stop ends
// the pause and the program at once.
TEST(FortyColumns, EveryCellTakesTwoColumnsAndAStopCutsThePauseShort)
{
    const DrillRun run;
    run.writeFile("Vek.dat", "7,0,100,33,\"E\"\r\n");  // flash pauses of 100000 steps
    std::string unit = "the pupil\r\nl'\x82l\x8ave\r\nlay-lev\r\nthe house\r\nla maison\r\nlah\r\n";
    for (int item = 3; item <= 20; ++item)
        unit += "A\r\nB\r\nC\r\n";
    run.writeFile("FR3.DAT", unit);
    PtySession session(run.launch);
    ASSERT_TRUE(reachUnitPrompt(session));
    session.type("3\r");
    ASSERT_TRUE(session.waitForText(11, 1, "the pupil"));
    session.type("wrong\r");
    ASSERT_TRUE(session.waitForText(24, 23, "Enter R or S or Press Enter to Continue"));
    session.type("\r");
    ASSERT_TRUE(session.waitForText(11, 1, "the house"));
    session.type("la maison\r");

    const auto praiseShown = [&] {
        const std::string row = session.rowText(12);
        return row.find_first_not_of(' ') != std::string::npos;
    };
    ASSERT_TRUE(session.waitUntil(praiseShown));
    int letters = 0;
    for (int column = 1; column <= 80; column += 2) {
        SCOPED_TRACE(column);
        if (session.cell(12, column).character != U' ') ++letters;
        EXPECT_EQ(session.cell(12, column + 1).character, U' ');
    }
    EXPECT_GT(letters, 3);
    EXPECT_EQ(session.rowText(11), std::string(80, ' '));

    session.sendSignal(SIGTERM);
    expectEndsAsX(session, 1s);
}

}  // namespace vek::realterm
