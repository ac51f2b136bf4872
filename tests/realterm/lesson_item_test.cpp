/*
 * Plays one unit through a terminal session: the test writes the data files, types answers and
 * waits for a text to appear before it reads other cells or types on.
 */
#include "realterm/drill_run.hpp"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace vek::realterm {

namespace {

// Two items the test answers and eighteen it never reaches, in code page 437.
std::string unitBytes()
{
    // The escapes stop at l and v, which are not hex digits; a letter from a to f there would be
    // swallowed.
    std::string bytes = "the pupil\r\n\x82l\x8ave\r\nay-lev\r\n"
                        "the house\r\nla maison\r\nlah may-zohn\r\n";
    // Item 3 becomes A3e, A3f and A3p, in the line order used above.
    for (int item = 3; item <= 20; ++item)
        for (const char* part : {"e", "f", "p"})
            bytes += "A" + std::to_string(item) + part + "\r\n";
    return bytes;
}

}  // namespace

TEST(LessonItem, AWrongAnswerShowsTheExpectedLinesAndARightOneLeadsOn)
{
    const DrillRun run;
    run.writeFile("Vek.dat", "7,0,1,33,\"E\"\r\n");
    run.writeFile("FR3.DAT", unitBytes());
    PtySession session(run.launch);
    ASSERT_TRUE(reachUnitPrompt(session));
    session.type("3\r");
    ASSERT_TRUE(session.waitForText(11, 1, "the pupil"));
    EXPECT_EQ(session.textAt(1, 60, 9), "Unit #  3");
    EXPECT_EQ(session.textAt(7, 1, 17), "Enter Translation");

    // The e' is read as é, but the plain e after the l still misses è, so the answer is wrong.
    session.type("e'leve\r");
    ASSERT_TRUE(session.waitForText(24, 23, "Enter R or S or Press Enter to Continue"));
    EXPECT_EQ(session.textAt(14, 1, 7), "e'leve ");
    EXPECT_EQ(session.textAt(18, 1, 6), "\xc3\xa9leve ");  // the echo, read as it was matched
    EXPECT_EQ(session.textAt(20, 1, 6), "\xc3\xa9l\xc3\xa8ve ");
    EXPECT_EQ(session.textAt(22, 1, 7), "ay-lev ");
    EXPECT_EQ(session.cursor(), std::make_pair(24, 65));

    session.type("\r");
    ASSERT_TRUE(session.waitForText(11, 1, "the house"));
    session.type("la maison\r");
    // No Enter is typed in between: a right answer moves on without the pause.
    ASSERT_TRUE(session.waitForText(11, 1, "A3e"));
    session.type("x\r");
    const auto exit = session.waitExit();
    ASSERT_TRUE(exit);
    // WEXITSTATUS means something only after a normal exit, not a death by signal.
    EXPECT_TRUE(WIFEXITED(exit->status));
    EXPECT_EQ(WEXITSTATUS(exit->status), 0);
}

}  // namespace vek::realterm
