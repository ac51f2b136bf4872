#include "realterm/drill_run.hpp"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace vek::realterm {

// Every way of ending the drill leaves as X does: status 0, the terminal's modes
// as they were before the start, the normal screen and a visible cursor.
TEST(Stop, EndsAsXDoesWithTheTerminalRestored)
{
    struct Case {
        const char* name;
        std::function<void(PtySession&)> stop;
        bool terminalStays;
    };
    const Case cases[] = {
        {"X typed", [](PtySession& s) { s.type("\x7f\x7fx\r"); }, true},
        {"Ctrl-C typed", [](PtySession& s) { s.type("\x03"); }, true},
        {"SIGINT", [](PtySession& s) { s.sendSignal(SIGINT); }, true},
        {"SIGTERM", [](PtySession& s) { s.sendSignal(SIGTERM); }, true},
        {"SIGHUP", [](PtySession& s) { s.sendSignal(SIGHUP); }, true},
        {"SIGQUIT", [](PtySession& s) { s.sendSignal(SIGQUIT); }, true},
        {"terminal closed", [](PtySession& s) { s.closeMaster(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DrillRun run;
        PtySession session(run.launch);
        ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
        // Half a line typed: the stop comes in the middle of a prompt (X takes it back).
        session.type("ab");
        ASSERT_TRUE(session.waitForText(17, 54, "ab"));

        c.stop(session);
        const auto exit = expectEndsAsX(session, 1s, c.terminalStays);
        if (exit) {
            EXPECT_LT(cpuMilliseconds(exit->usage), 100);
        }
    }
}

TEST(Stop, ACrashGivesTheTerminalBackAndIsStillReportedAsTheCrash)
{
    for (const int signalNumber : {SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(signalNumber);
        const DrillRun run;
        PtySession session(run.launch);
        ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
        session.sendSignal(signalNumber);
        const auto exit = session.waitExit(1s);
        ASSERT_TRUE(exit.has_value());
        ASSERT_TRUE(WIFSIGNALED(exit->status));
        EXPECT_EQ(WTERMSIG(exit->status), signalNumber);
        expectTerminalRestored(session);
    }
}

}  // namespace vek::realterm
