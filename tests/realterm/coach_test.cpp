#include "realterm/drill_run.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace vek::realterm {

namespace {

// The pupil to slip on, then nineteen made-up items, in code page 437.
std::string unitBytes()
{
    std::string bytes = "the pupil\r\nl'\x82l\x8ave\r\nlay-lev\r\n";
    for (int item = 2; item <= 20; ++item)
        for (const char* part : {"e", "f", "p"})
            bytes += "la chose " + std::to_string(item) + part + "\r\n";
    return bytes;
}

// The bytes the drill writes from the unit prompt to the score screen for a
// pass in which every other item (or every one) is missed by a letter.
std::size_t passBytes(bool coachOn, bool everyItemMissed)
{
    const DrillRun run;
    run.writeFile("Vek.dat", "7,0,0,33,\"E\"\r\n");  // no pauses: only the bytes matter
    run.writeFile("FR3.DAT", unitBytes());
    if (coachOn) run.writeFile("Coach.dat", "on\r\n");
    PtySession session(run.launch);
    if (!reachUnitPrompt(session)) return 0;
    const std::size_t before = session.bytesRead();
    session.type("3\r");
    for (int item = 2; item <= 21; ++item) {
        const std::string asked =
            item == 2 ? "the pupil" : "la chose " + std::to_string(item - 1) + "e";
        if (!session.waitForText(11, 1, asked)) return 0;
        if (everyItemMissed || item % 2 == 0) {
            session.type("la chise\r");
            if (!session.waitForText(24, 23, "Enter R or S or Press Enter to Continue")) return 0;
            session.type("\r");
        } else {
            session.type("la chose " + std::to_string(item - 1) + "f\r");
        }
    }
    if (!session.waitForText(14, 16, "Or Enter R to repeat this lesson")) return 0;
    session.drain(std::chrono::milliseconds(100));
    return session.bytesRead() - before;
}

}  // namespace

TEST(Coach, TurnedOnInTheEditorsMenuItExplainsAnAccentSlipAndMarksItsLetters)
{
    const DrillRun run;
    run.writeFile("Vek.dat", "7,0,1,33,\"E\"\r\n");
    run.writeFile("FR3.DAT", unitBytes());
    PtySession session(run.launch);
    ASSERT_TRUE(reachEditorMenu(session));
    ASSERT_TRUE(session.waitForText(14, 29, "7 = COACH IS OFF: TURN ON"));
    session.type("7\r");
    ASSERT_TRUE(session.waitForText(14, 29, "7 = COACH IS ON: TURN OFF"));
    session.type("M\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
    ASSERT_TRUE(unitPromptFromMainMenu(session));
    session.type("3\r");
    ASSERT_TRUE(session.waitForText(11, 1, "the pupil"));

    session.type("l'eleve\r");
    ASSERT_TRUE(session.waitForText(24, 23, "Enter R or S or Press Enter to Continue"));
    EXPECT_TRUE(session.waitForText(
        25, 1,
        "Accents differ in l'\xc3\xa9l\xc3\xa8ve: \xc3\xa9 is e' (acute), \xc3\xa8 is e` "
        "(grave). Type  l'e'le`ve"));
    EXPECT_EQ(session.textAt(18, 1, 8), "l'eleve ");  // the echo's text as ever
    const int text = session.cell(18, 1).foreground;
    for (int column = 1; column <= 7; ++column) {
        SCOPED_TRACE(column);
        const bool differs = column == 3 || column == 5;
        EXPECT_EQ(session.cell(18, column).foreground == text, !differs);
        EXPECT_EQ(session.cell(18, column).background, session.cell(18, 10).background);
    }
    EXPECT_EQ(session.cell(18, 3).foreground, 1);  // the terminal's red
    EXPECT_EQ(session.cursor(), std::make_pair(24, 65));

    session.type("l'e'le`ve\r");
    EXPECT_TRUE(session.waitForText(25, 1, "Bien copi\xc3\xa9 !"));
    ASSERT_TRUE(session.waitForText(11, 1, "la chose 2e"));
    session.type("x\r");
    EXPECT_TRUE(expectEndsAsX(session, std::chrono::seconds(5)));
}

// Half the items missed: the bound holds. Every item missed, the figure is
// printed: each miss then adds its line and two colour changes to the smallest
// screen change there is, and comes to about two fifths more.
TEST(Coach, APassWithHalfItsItemsMissedWritesAtMostAFifthMore)
{
    for (const bool everyItemMissed : {false, true}) {
        const std::size_t off = passBytes(false, everyItemMissed);
        const std::size_t on = passBytes(true, everyItemMissed);
        ASSERT_GT(off, 0u);
        ASSERT_GT(on, 0u);
        std::printf("pass bytes, %s: coach off %zu, on %zu (+%.1f%%)\n",
                    everyItemMissed ? "20 missed" : "10 missed", off, on,
                    100.0 * (static_cast<double>(on) / static_cast<double>(off) - 1.0));
        if (!everyItemMissed) {
            EXPECT_LE(static_cast<double>(on), 1.2 * static_cast<double>(off));
        }
    }
}

}  // namespace vek::realterm
