#include "realterm/drill_run.hpp"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace vek::realterm {

namespace {

char processState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const auto close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

}  // namespace

// kill -STOP from outside, a shell that takes the terminal meanwhile, then a
// continue: the drill's modes and its whole screen come back.
TEST(Continue, AfterAStopFromOutsideTheModesAndTheScreenComeBack)
{
    const DrillRun run;
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    const termios drillModes = session.slaveModes();

    session.sendSignal(SIGSTOP);
    ASSERT_TRUE(session.waitUntil([&] { return processState(session.pid()) == 'T'; }));
    session.setSlaveModes(session.modesBeforeStart());
    session.writeFromOutside("\x1b[5;1H[1]+  Stopped                 tavrin\r\n$ fg\r\n");
    ASSERT_TRUE(session.waitForText(5, 1, "[1]+  Stopped"));

    session.sendSignal(SIGCONT);
    EXPECT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    EXPECT_TRUE(sameModes(session.slaveModes(), drillModes));
    EXPECT_EQ((session.slaveModes().c_lflag & (ICANON | ECHO)), 0u);
    // Read at once and echoed by the drill, not held back for ENTER.
    session.type("c");
    EXPECT_TRUE(session.waitForText(17, 54, "c "));
    EXPECT_EQ(session.cursor(), std::make_pair(17, 55));
}

}  // namespace vek::realterm
