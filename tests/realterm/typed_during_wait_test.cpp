#include "realterm/drill_run.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek::realterm {

namespace {

// The first row of the banner a right answer to an odd item shows.
constexpr std::string_view bannerStart = "     VVV         VVV   EEEE";

// Two items the tests answer and eighteen they may never reach.
std::string unitBytes()
{
    std::string bytes = "one\r\nun\r\nuhn\r\ntwo\r\ndeux\r\nduh\r\n";
    for (int item = 3; item <= 20; ++item)
        for (const char* part : {"e", "f", "p"})
            bytes += "A" + std::to_string(item) + part + "\r\n";
    return bytes;
}

// At the first item, answered right: the banner stands and the pause runs.
bool reachPauseAfterFirstItem(PtySession& session)
{
    if (!reachUnitPrompt(session)) return false;
    session.type("3\r");
    if (!session.waitForText(11, 1, "one")) return false;
    session.type("un\r");
    return session.waitUntil([&] {
        return session.textAt(5, 1, bannerStart.size()) == bannerStart &&
               blockedInSleep(session.pid());
    });
}

}  // namespace

TEST(TypedDuringAWait, AnEnterDuringAPauseAnswersNothing)
{
    const DrillRun run;
    run.writeFile("Vek.dat", "7,0,40,33,\"E\"\r\n");  // two seconds
    run.writeFile("FR3.DAT", unitBytes());
    PtySession session(run.launch);
    ASSERT_TRUE(reachPauseAfterFirstItem(session));
    session.type("\r");
    ASSERT_TRUE(session.waitForText(11, 1, "two", 10s));
    // The ENTER typed blind is gone: the answer typed now is the one judged.
    session.type("deux\r");
    EXPECT_TRUE(session.waitForText(14, 1, "deux ", 10s)) << session.rowText(24);
}

TEST(TypedDuringAWait, APauseFollowsAResizeAtOnceAndEndsAtACtrlC)
{
    const DrillRun run;
    run.writeFile("Vek.dat", "7,0,400,33,\"E\"\r\n");  // twenty seconds
    run.writeFile("FR3.DAT", unitBytes());
    PtySession session(run.launch);
    ASSERT_TRUE(reachPauseAfterFirstItem(session));
    session.resize(24, 80);
    EXPECT_TRUE(session.waitForText(1, 1, "VEK needs a terminal of 80 x 25", 2s));
    session.resize(25, 80);
    EXPECT_TRUE(session.waitUntil(
        [&] { return session.textAt(5, 1, bannerStart.size()) == bannerStart; }, 2s));
    EXPECT_TRUE(session.waitUntil([&] { return blockedInSleep(session.pid()); }, 1s));
    session.type("\x03");
    expectEndsAsX(session, 1s);
}

TEST(TypedDuringAWait, KeysTypedDuringAMelodyAnswerNothing)
{
    DrillRun run;
    // Ten times the written speed: the shortest melody still plays for over a
    // second, far longer than the keys take to arrive.
    prepareForASerenade(run, "7,0,0,330,\"E\"\r\n");
    PtySession session(run.launch);
    ASSERT_TRUE(reachUnitPrompt(session));
    ASSERT_TRUE(answerEveryItemToTheSerenade(session));
    ASSERT_TRUE(startTheMelody(session));
    // 2 at the menu would start the information program.
    session.type("2\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }, 30s));
    session.drain(500ms);
    EXPECT_TRUE(showsMainMenu(session));
    session.type("x\r");
    expectEndsAsX(session, 1s);
}

}  // namespace vek::realterm
