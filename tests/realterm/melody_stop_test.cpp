#include "realterm/drill_run.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <string>

namespace vek::realterm {

TEST(MelodyStop, SigtermInTheMiddleOfAMelodyEndsAsXWithinASecond)
{
    DrillRun run;
    prepareForASerenade(run);
    PtySession session(run.launch);
    ASSERT_TRUE(reachUnitPrompt(session));
    ASSERT_TRUE(answerEveryItemToTheSerenade(session));
    EXPECT_NE(session.rowText(10).find("Votre marque est  20 "), std::string::npos)
        << session.rowText(10);
    const std::size_t shownBefore = session.bytesRead();
    ASSERT_TRUE(startTheMelody(session));
    session.sendSignal(SIGTERM);
    expectEndsAsX(session, 1s);
    // The signal came while the melody played, not after it had led back to the menu.
    EXPECT_EQ(session.output().find("VELTORING FRENCH", shownBefore), std::string::npos);
}

}  // namespace vek::realterm
